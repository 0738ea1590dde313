#pragma once

// The slots of a register in which a party's first links are shown and set: a supplier's trades, a vendor's
// materials. Each slot has its code, the code's description and a search; leaving a slot stores the links.

#include "platform/forms/kit.h"
#include "suppliers/rules/party_links.h"

#include <functional>

namespace borvantis::suppliers {

template <class Link>
class LinkSlotsBox {
public:
    struct Use {
        /// "Trade" or "Material": the slots are named "Trade 1", "Trade 1 Description" and so on.
        QString word;
        std::function<QString(const Code&)> describe;
        /// The search beside a slot, started on its code: the code chosen, or nothing.
        std::function<std::optional<Code>(const Code&)> pick;
        Style style = upperCase;
    };

    LinkSlotsBox(Database& db, const LinkTable<Link>& links, Use use)
        : db_(db),
          links_(links),
          use_(std::move(use)),
          boxes_{box(0), box(1), box(2), box(3)},
          names_{name(0), name(1), name(2), name(3)}
    {
        for (std::size_t slot = 0; slot < linkSlots; ++slot) {
            boxes_[slot]
                .searchedBy([this, slot] {
                    // The register redraws its row when the search closes; the slots stay as the user left them.
                    const LinkSlots shown = shown_;
                    const LinkSlots slots = slots_;
                    const auto code = use_.pick(slots_[slot]);
                    shown_ = shown;
                    slots_ = slots;
                    if (code && !code->isBlank())
                        boxes_[slot].enter(*code);
                })
                .onLeave([this] { store(); });
        }
    }

    /// The first links of the party, or blank slots for none.
    void showFor(const std::optional<Text<10>>& party)
    {
        party_ = party;
        shown_ = party ? shownLinks(db_, links_, *party) : LinkSlots{};
        slots_ = shown_;
    }

    Item column(const QString& heading)
    {
        std::vector<Item> rows{Item(heading, boldText)};
        for (std::size_t slot = 0; slot < linkSlots; ++slot)
            rows.push_back(Row{boxes_[slot], names_[slot]});
        rows.push_back(Stretch{});
        return Column(std::move(rows));
    }

private:
    TextField box(std::size_t slot)
    {
        return TextField{use_.word + " " + QString::number(slot + 1), slots_[slot],
                         use_.style | rightJustified | noLabel};
    }

    Shown name(std::size_t slot)
    {
        return Shown{use_.word + " " + QString::number(slot + 1) + " Description",
                     [this, slot] { return use_.describe(slots_[slot]); }, noLabel, 30};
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
    Use use_;
    std::optional<Text<10>> party_;
    LinkSlots shown_{};
    LinkSlots slots_{};
    std::array<TextField, linkSlots> boxes_;
    std::array<Shown, linkSlots> names_;
};

} // namespace borvantis::suppliers
