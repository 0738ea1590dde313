/*
 * Serves a grid from a list of rows in memory. An index from row id to place, built once with the
 * list, lets each request find its row without a search; neither changes afterwards, so the two
 * stay in step. Rows are handed out as copies that share the value they point to.
 */
#include "platform/forms/grid_source.h"

#include <algorithm>
#include <unordered_map>

namespace borvantis {

namespace {

class ListSource : public GridSource {
public:
    explicit ListSource(std::vector<GridRow> rows) : rows_(std::move(rows))
    {
        // The address difference is the row's place. For a repeated id, emplace keeps the first
        // place.
        for (const GridRow& row : rows_)
            places_.emplace(row.id, &row - rows_.data());
    }

    std::vector<GridRow> read(const GridRow* from, Direction direction, int count) const override
    {
        const int step = direction == Direction::down ? 1 : -1;
        const auto known = from ? placeOf(*from) : std::nullopt;
        std::vector<GridRow> found;
        // A row that is not in the list counts as no row, so reading begins at the first or last
        // one.
        auto place = known ? *known + step : step > 0 ? 0 : std::ssize(rows_) - 1;
        for (; place >= 0 && place < std::ssize(rows_) && std::ssize(found) < count; place += step)
            found.push_back(at(place));
        return found;
    }

    std::optional<GridRow> reread(const GridRow& row) const override
    {
        const auto place = placeOf(row);
        return place ? std::optional(at(*place)) : std::nullopt;
    }

    double depthOf(const GridRow& row) const override
    {
        return rows_.empty() ? 0 : static_cast<double>(placeOf(row).value_or(0)) / static_cast<double>(rows_.size());
    }

    std::optional<GridRow> rowAtDepth(double depth) const override
    {
        if (rows_.empty())
            return std::nullopt;
        // With 4 rows, depth 0.5 gives place 2; depth 1 gives 4, which the clamp brings back to 3,
        // the last row.
        const auto place = static_cast<std::ptrdiff_t>(depth * static_cast<double>(rows_.size()));
        return at(std::clamp<std::ptrdiff_t>(place, 0, std::ssize(rows_) - 1));
    }

private:
    const GridRow& at(std::ptrdiff_t place) const { return rows_[static_cast<std::size_t>(place)]; }

    std::optional<std::ptrdiff_t> placeOf(const GridRow& row) const
    {
        const auto found = places_.find(row.id);
        return found == places_.end() ? std::nullopt : std::optional(found->second);
    }

    std::vector<GridRow> rows_;
    std::unordered_map<std::int64_t, std::ptrdiff_t> places_;
};

} // namespace

std::shared_ptr<const GridSource> listSource(std::vector<GridRow> rows)
{
    return std::make_shared<ListSource>(std::move(rows));
}

} // namespace borvantis
