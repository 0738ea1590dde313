#pragma once

// The slots in which a register shows a party's first links and sets them as each is left: a supplier's trades and
// a vendor's materials. A member of the register's form; its layout() goes into the form's.

#include "platform/forms/kit.h"
#include "suppliers/rules/party_links.h"

#include <functional>

namespace borvantis::suppliers {

template <class Link>
class LinkSlotBoxes {
public:
    using Describe = std::function<QString(const Code&)>;
    using Pick = std::function<std::optional<Code>(const Code& startAt)>;

    /// `name` names the slots: "Trade 1", and "Trade 1 Description" beside it. `style` is what a slot takes.
    LinkSlotBoxes(Database& db, const LinkTable<Link>& links, const QString& name, Describe describe, const Pick& pick,
                  Style style = upperCase)
        : db_(db),
          links_(links),
          boxes_{box(name, 0, style), box(name, 1, style), box(name, 2, style), box(name, 3, style)},
          names_{describer(name, 0, describe), describer(name, 1, describe), describer(name, 2, describe),
                 describer(name, 3, describe)}
    {
        for (std::size_t slot = 0; slot < linkSlots; ++slot) {
            boxes_[slot]
                .searchedBy([this, slot, pick] {
                    // The register redraws its row when the search closes; the slots stay as the user left them.
                    const LinkSlots shown = shown_;
                    const LinkSlots slots = slots_;
                    const auto code = pick(slots_[slot]);
                    shown_ = shown;
                    slots_ = slots;
                    if (code && !code->isBlank())
                        boxes_[slot].enter(*code);
                })
                .onLeave([this] { store(); });
        }
    }

    /// Shows the party's first links; nothing for no party.
    void show(const std::optional<Text<10>>& party)
    {
        party_ = party;
        shown_ = party ? shownLinks(db_, links_, *party) : LinkSlots{};
        slots_ = shown_;
    }

    Item layout(const QString& heading)
    {
        std::vector<Item> rows{Item(heading, boldText)};
        for (std::size_t slot = 0; slot < linkSlots; ++slot)
            rows.push_back(Row{boxes_[slot], names_[slot]});
        rows.push_back(Stretch{});
        return Column(std::move(rows));
    }

private:
    TextField box(const QString& name, std::size_t slot, Style style)
    {
        return TextField(name + ' ' + QString::number(slot + 1), slots_[slot], style | rightJustified | noLabel);
    }

    Shown describer(const QString& name, std::size_t slot, const Describe& describe)
    {
        return Shown(
            name + ' ' + QString::number(slot + 1) + " Description",
            [this, slot, describe] { return describe(slots_[slot]); }, noLabel, 30);
    }

    void store()
    {
        if (!party_)
            return;
        setLinks(db_, links_, *party_, shown_, slots_);
        shown_ = slots_;
    }

    Database& db_;
    const LinkTable<Link>& links_;
    std::optional<Text<10>> party_;
    LinkSlots shown_{};
    LinkSlots slots_{};
    std::array<TextField, linkSlots> boxes_;
    std::array<Shown, linkSlots> names_;
};

} // namespace borvantis::suppliers
