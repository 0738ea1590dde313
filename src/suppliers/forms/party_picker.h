#pragma once

// What the pickers of suppliers and vendors share: a party with a red card is refused without a word, and the user
// may choose another or close.

#include "common/colours.h"
#include "common/context.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/party_register.h"

#include <functional>

namespace borvantis::suppliers {

template <class Party>
class PartyPicker : public FormFor<Text<10>> {
protected:
    using CardOf = std::function<Card(const TableFolder&, const Text<10>&)>;

    PartyPicker(Context& context, const QString& name, const QString& caption, CardOf cardOf)
        : FormFor(context, name, caption), context_(context), db_(context.db()), cardOf_(std::move(cardOf))
    {}

    Cell cardOf(const Party& party) const { return Cell::picture(cardIcon(cardOf_(db_, party.code)), ""); }

    /// The current party, unless it has no code or has a red card.
    void chooseFrom(const Grid<Stored<Party>>& parties)
    {
        const auto party = parties.current();
        if (party && !party->code.isBlank() && cardOf_(db_, party->code) != Card::red)
            finish(party->code);
    }

    Context& context_;
    Database& db_;

private:
    CardOf cardOf_;
};

} // namespace borvantis::suppliers
