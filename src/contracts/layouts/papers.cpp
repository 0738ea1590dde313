/*
 * Looks up once what a contract's documents share, then formats it for printing. The constructor
 * copies the contract, its type and its supplier, so later changes to the database do not show in
 * them, while db stays a reference and must outlive the object. An empty contract code makes a
 * blank form, for which details() and approval() leave room to write instead of printing values.
 */
#include "contracts/layouts/papers.h"

#include "common/companions.h"
#include "common/decoders.h"
#include "common/layouts/letterhead.h"
#include "common/lookups.h"
#include "contracts/rules/approval.h"

namespace borvantis::contracts {

using namespace print;

Papers::Papers(const Database& db, const Contract& contract, Date today)
    : db(db),
      contract(contract),
      type(db[BVTCTYP].by(&ContractType::code).find(contract.cType).value_or(Stored<ContractType>{})),
      supplier(db[BVTSUPP].by(&Supplier::code).find(contract.supplier).value_or(Stored<Supplier>{})),
      firm(letterheadOf(db, today)),
      job(contract.projectNo.trimmed())
{
    // A job that is not registered keeps its bare number and has no site.
    if (const auto registered = job.isEmpty() ? std::nullopt : findJob(db, contract.projectNo)) {
        job = lines({job, registered->descrip}, " - ");
        site = registered->location.trimmed();
    }
    // A supplier that is gone is named by its code.
    if (supplier.desc.isBlank())
        supplier.desc = contract.supplier;
}

Papers Papers::blank(const Database& db, const Text<3>& type, Date today)
{
    return {db, {.cType = type}, today};
}

Stationery Papers::stationery(const QString& title, const QString& stamp, int copyNo) const
{
    return {firm, title, contract.contractNo.trimmed(), decodeCopyNo(copyNo).trimmed(), stamp};
}

QString Papers::approvalStamp() const
{
    return isBlank() || isFullyApproved(contract, type) ? QString() : notApproved;
}

Block Papers::parties(const QString& caption, std::vector<Fact> more) const
{
    more.insert(more.begin(), {{"Order No.", Cell(contract.code).bold()}, {"Job", job}});
    return beside({party(caption, supplier.desc.trimmed(), supplier.invAddress.trimmed()),
                   section("References", {details(std::move(more))})});
}

Block Papers::details(std::vector<Fact> list) const
{
    // The values are cleared because an empty contract still yields texts such as "None" for the
    // retention.
    if (isBlank())
        for (Fact& fact : list)
            fact.value = {};
    return facts(std::move(list), isBlank() ? Blanks::ruled : Blanks::leftOut);
}

Signature Papers::approval(const QString& role, const Text<8>& by, Date on) const
{
    if (isBlank())
        return {role};
    return by.isBlank() ? Signature{.role = role, .missing = "Not approved"} : Signature{role, nameOf(by), on};
}

QString Papers::nameOf(const Text<8>& nameRef) const
{
    const QString name = getFullUserNameByNameRef(db, nameRef, false).trimmed();
    // A user without a name on record is shown by the reference itself.
    return name.isEmpty() ? nameRef.trimmed() : name;
}

QString shortNumber(const Text<10>& identNo)
{
    QString number = identNo.trimmed();
    // Stops at one character, so "0000000000" gives "0"; an empty number stays empty.
    while (number.size() > 1 && number.front() == '0')
        number.remove(0, 1);
    return number;
}

} // namespace borvantis::contracts
