#pragma once

// What the forms that add and edit suppliers and vendors share.

#include "platform/forms/kit.h"
#include "suppliers/rules/supplier_record.h"
#include "tables/database.h"

namespace borvantis::suppliers {

/// A code set as the lines of a list.
std::vector<Choice> choicesOf(const std::vector<CodeText>& codes);
/// Each user by reference, with the full name: the reviewers of a supplier or a vendor.
std::vector<Choice> userChoices(const TableFolder& db);

/// The fields that the forms of suppliers and vendors share: the code, the name, the addresses and the contacts.
/// Each form lays them out itself.
template <class Party>
class PartyFields {
    Party& record_;

public:
    /// `record` is the form's copy of the party, which outlives these.
    explicit PartyFields(Party& record) : record_(record) {}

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
