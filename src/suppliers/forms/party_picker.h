#pragma once

// What the pickers of suppliers and vendors share: a party with a red card is refused without a word, and the user
// may choose another or close.

#include "common/colours.h"
#include "common/context.h"
#include "common/text_functions.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/party_register.h"

#include <functional>
#include <vector>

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

/// A picker that lists codes (trades, materials) beside the parties under the current code. The user finds a code by
/// typing its first characters, a letter or digit and then digits, or goes to the first or last.
template <class Party, class CodeRow>
class PartiesByCodePicker : public PartyPicker<Party> {
public:
    Grid<Stored<CodeRow>> codes;
    Grid<Stored<Party>> parties;

protected:
    using typename PartyPicker<Party>::CardOf;

    PartiesByCodePicker(Context& context, const QString& name, const QString& caption, CardOf cardOf,
                        Rows<CodeRow> codeRows, const QString& codesName, const QString& partyWord,
                        const QString& findLabel)
        : PartyPicker<Party>(context, name, caption, std::move(cardOf)),
          codes(codesName),
          parties(partyWord + "s"),
          codes_(std::move(codeRows)),
          find_{findLabel, findText_, upperCase | leadThenDigits, 3},
          select_{"Select " + partyWord, [this] { this->chooseFrom(parties); }, {.key = 'S', .primary = true}}
    {
        find_.onChange([this] {
            if (const auto code = codes_.startingWith(withoutTrailingBlanks(findText_)).first())
                codes.select(code);
        });
    }

    /// Lists the parties that `partiesOf` finds under the current code, and stands on the first.
    template <class PartiesOf>
    void listParties(PartiesOf partiesOf)
    {
        const auto code = codes.current();
        listed_ = code ? partiesOf(code->code) : std::vector<Stored<Party>>{};
        parties.show(listed_);
        parties.first();
    }

    /// The title of the printed list: `lead` and the name of the current code.
    QString listTitle(const QString& lead) const
    {
        const auto code = codes.current();
        return lead + (code ? code->descrip.trimmed() : QString());
    }

    Rows<CodeRow> codes_;
    std::vector<Stored<Party>> listed_;
    QString findText_;
    TextField find_;
    Button first_{"First", [this] { codes.first(); }, {.icon = "first", .pictureOnly = true}};
    Button last_{"Last", [this] { codes.last(); }, {.icon = "last", .pictureOnly = true}};
    Button select_;
    QuitButton quit_{{}, "Close"};
};

} // namespace borvantis::suppliers
