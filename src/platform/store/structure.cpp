/*
 * Finds, replaces and removes the columns and tags of a Structure by exact, case-sensitive name,
 * with one search serving both lists.
 */
#include "platform/store/structure.h"

#include <algorithm>

namespace borvantis {
namespace {

// The first match wins. The pointer leads into the container, so it holds only until items are
// added or removed.
template <class Items>
auto* named(Items& items, std::string_view name)
{
    const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.name == name; });
    return found == items.end() ? nullptr : &*found;
}

template <class Item>
void replaceOrAdd(std::vector<Item>& items, const Item& item)
{
    if (Item* existing = named(items, item.name))
        *existing = item;
    else
        items.push_back(item);
}

} // namespace

const TableColumn* Structure::column(std::string_view name) const
{
    return named(columns, name);
}

const TableTag* Structure::tag(std::string_view name) const
{
    return named(tags, name);
}

Structure& Structure::set(const TableColumn& column)
{
    replaceOrAdd(columns, column);
    return *this;
}

Structure& Structure::set(const TableTag& tag)
{
    replaceOrAdd(tags, tag);
    return *this;
}

Structure& Structure::dropColumn(std::string_view name)
{
    // The name is copied first, since the view may point into the very column being erased, whose
    // text changes as later items move down.
    std::erase_if(columns, [name = std::string(name)](const TableColumn& column) { return column.name == name; });
    return *this;
}

} // namespace borvantis
