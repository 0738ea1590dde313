#pragma once

// What the forms that add and edit suppliers and vendors share.

#include "platform/forms/kit.h"
#include "suppliers/rules/supplier_record.h"
#include "tables/database.h"

namespace borvantis::suppliers {

/// A code set as the lines of a list.
std::vector<Choice> choicesOf(const std::vector<CodeText>& codes);

/// The fields that the forms of suppliers and vendors share: the code, the name, the addresses and the contacts.
/// Each form lays them out itself.
template <class Party>
class PartyFields {
    Party& record_;

public:
    /// `record` is the form's copy of the party, which outlives these.
    explicit PartyFields(Party& record) : record_(record)
    {
        // The one box of these forms that keeps its colour with the focus, as their users have always known it.
        code.withoutFocusColour();
        // The second numbers are captioned "or" beside the first; a screen reader needs to say which is which.
        tfNo2.setAccessibleName("Telephone or");
        mobNo2.setAccessibleName("Mobile No. or");
    }

    TextField code{"Ref. Code", record_.code, upperCase};
    TextField description{"Description", record_.desc, upperCase, 30};
    MemoField invAddress{"Accounts / H.O. Address", record_.invAddress, plainStyle, 5};
    MemoField delAddress{"Site Address", record_.delAddress, plainStyle, 5};
    Button copyAddress{"Copy Accounts / H.O. Address to Site Address",
                       [this] { record_.delAddress = record_.invAddress; }};
    TextField contact{"Contact", record_.contact};
    TextField contPos{"Position", record_.contPos};
    TextField tfNo{"Telephone", record_.tfNo};
    TextField tfNo2{"or", record_.tfNo2};
    TextField mobNo{"Mobile No.", record_.mobNo};
    TextField mobNo2{"or", record_.mobNo2};
    TextField faxNo{"Fax. No.", record_.faxNo};
    TextField email{"E-Mail", record_.email, fullWidth};

    /// The code and the name over the pages, and the buttons under them.
    Item around(Pages& pages, Button& save, Button& quit)
    {
        return Column{
            Fields{code, description},
            pages,
            Buttons{save, Stretch{}, quit},
        };
    }

    /// The first page: the two addresses side by side, with the button that copies one to the other under them,
    /// and then the contacts as each form arranges them.
    Item addressPage(std::initializer_list<Item> contacts)
    {
        std::vector<Item> page{Row{Column{invAddress}, Column{delAddress}}, Row{copyAddress, Stretch{}}};
        page.insert(page.end(), contacts);
        return Column(std::move(page));
    }

    /// A party being edited keeps its code, so the form opens at the name; a new one opens at the code.
    void focusFirst(bool editing)
    {
        if (editing)
            description.focus();
        else
            code.focus();
    }
};

/// What the checks of suppliers and vendors show alike of the party, read-only.
template <class Party>
class PartyShown {
    const Party& party_;

public:
    /// `party` is the check's copy of the party, which outlives these.
    explicit PartyShown(const Party& party) : party_(party) {}

    Shown code{"Ref. Code", party_.code};
    Shown desc{"Description", party_.desc, fullWidth, 62}; // room for a whole name in capitals
    Shown contact{"Contact", party_.contact};
    Shown contPos{"Position", party_.contPos};
    Shown tfNo{"Telephone", party_.tfNo};
    Shown tfNo2{"or", party_.tfNo2};
    Shown mobNo{"Mobile No.", party_.mobNo};
    Shown mobNo2{"or", party_.mobNo2};
    Shown faxNo{"Fax. No.", party_.faxNo};
    Shown email{"E-Mail", party_.email, plainStyle, 40};
    Shown vatNo{"VAT Reg No.", party_.vatNo};
    Shown qaBy{"Reviewed by", party_.qaBy};
    Shown qaRevw{"Date Reviewed", party_.qaRevw};
    Shown qaStatus{"QA Status", party_.qaStatus};
};

/// Adds the record as a new party, or writes it over the one loaded: the party's code, or nothing when the loaded
/// one has been deleted meanwhile.
template <class Party, class Add, class Change>
std::optional<Text<10>> saveParty(const std::optional<Stored<Party>>& loaded, const Party& record, Add add,
                                  Change change)
{
    if (!loaded)
        return add(record).code;
    if (!change(Edit<Party>{*loaded, record}))
        return std::nullopt;
    return loaded->code;
}

} // namespace borvantis::suppliers
