/*
 * Carries out the changes to suppliers in BVTSUPP and to the trade links that hang on them.
 * Functions that take the logged-in user read that user's rights afresh through
 * users::rightsAsNow, and refuse or narrow the change where the rights fall short. The row is then
 * written by a shared party helper, or inside a Transaction that names the tables concerned and
 * must reach commit(). whyNotDelete and supplierBook know which other tables name a supplier:
 * deletion asks the first, a change of reference works from the second.
 */
#include "suppliers/rules/supplier_writes.h"

#include "suppliers/rules/narratives.h"
#include "suppliers/rules/party_writes.h"
#include "suppliers/rules/supplier_record.h"
#include "tables/contracts.h"
#include "tables/tenders.h"
#include "tables/users.h"
#include "users/rules/users.h"

namespace borvantis::suppliers {
namespace {

// Any one authority is enough. Callers pass the user as reread by rightsAsNow, not as logged in.
void requireAuthority(const User& user)
{
    if (!user.hasAnyAuthority())
        throw NoAuthority();
}

Rows<Supplier> byCode(const TableFolder& db)
{
    return db[BVTSUPP].by(&Supplier::code);
}

} // namespace

Stored<Supplier> addSupplier(Database& db, const User& loggedIn, Supplier supplier, bool tenderRegisterOpen)
{
    const User user = users::rightsAsNow(db, loggedIn);
    if (!user.hasAnyAuthority() && !tenderRegisterOpen)
        throw NoAuthority();
    // Only someone let in by the open tender register gets here without authority, so what the
    // form put in the restricted fields is dropped.
    if (!user.hasAnyAuthority())
        blankRestrictedFields(supplier);
    // A record copied from another supplier would otherwise bring that supplier's approval and
    // flags with it.
    supplier.taxSeenBy = {};
    supplier.taxSeenDt = {};
    supplier.prefTend = supplier.prefSupp = supplier.accounts = supplier.flag = false;
    return appendParty(db, BVTSUPP, supplier);
}

std::optional<Stored<Supplier>> editSupplier(Database& db, const User& loggedIn, const Edit<Supplier>& edit)
{
    const User user = users::rightsAsNow(db, loggedIn);
    Supplier edited = edit.edited;
    // Fields put back to their loaded value count as unchanged, so what others have stored there
    // since is kept. A new code goes through changeSupplierReference instead, which also moves the
    // rows naming the old one.
    edited.code = edit.loaded.code;
    edited.taxSeenBy = edit.loaded.taxSeenBy;
    edited.taxSeenDt = edit.loaded.taxSeenDt;
    edited.prefTend = edit.loaded.prefTend;
    edited.prefSupp = edit.loaded.prefSupp;
    edited.accounts = edit.loaded.accounts;
    edited.flag = edit.loaded.flag;
    if (!user.hasAnyAuthority())
        copyRestrictedFields(edit.loaded, edited);
    return applyPartyEdit(db, BVTSUPP, Edit{edit.loaded, edited});
}

Approval setApproval(Database& db, const User& loggedIn, const Stored<Supplier>& shown, bool approve, Date today)
{
    // BVTUSER is named too, and the rights are read after the transaction opens, so rights and row
    // are judged together with the write.
    Transaction transaction(db, BVTSUPP, BVTUSER);
    const User user = users::rightsAsNow(db, loggedIn);
    requireAuthority(user);
    auto supplier = transaction.reread(shown);
    if (!supplier)
        return Approval::gone;
    // A second approval writes nothing, so the first signatory and date stand, yet the caller
    // still gets Approval::approved.
    if (isApproved(*supplier) != approve) {
        supplier->taxSeenBy = approve ? Text<10>(user.nameRef) : Text<10>();
        supplier->taxSeenDt = approve ? today : Date();
        transaction.update(*supplier);
        transaction.commit();
    }
    return approve ? Approval::approved : Approval::unapproved;
}

bool setPreferred(Database& db, const Stored<Supplier>& shown, bool Supplier::*flag, bool ticked)
{
    return setPartyFlag(db, BVTSUPP, shown, flag, ticked);
}

std::optional<QString> whyNotDelete(const TableFolder& db, const Text<10>& code)
{
    // The supplier leads the key, so under(code) finds its rows whatever contract code follows.
    // Contracts are tested first: a supplier with both contracts and tenders gets this message.
    if (!db[BVTCONT].by(&Contract::supplier, &Contract::code).under(code).isEmpty())
        return "This supplier cannot be deleted: contracts or orders are let to it.";
    if (!db[BVTTDETL].by(&Tenderer::supplier, &Tenderer::tenqNo).under(code).isEmpty())
        return "This supplier cannot be deleted: it is a tenderer on a tender enquiry.";
    return std::nullopt;
}

bool deleteSupplier(Database& db, const Stored<Supplier>& shown)
{
    // BVTCONT and BVTTDETL are only read, but belong here so that the test in whyNotDelete and the
    // removal form one step.
    Transaction transaction(db, BVTSUPP, BVTSTRA, BVTCONT, BVTTDETL);
    const auto supplier = transaction.reread(shown);
    if (!supplier)
        return false;
    if (const auto why = whyNotDelete(db, supplier->code))
        throw Refusal(*why, "Delete");
    // Links left behind would attach themselves to a later supplier given the same code.
    transaction.removeAll(tradeLinks.of(db, supplier->code));
    transaction.remove(*supplier);
    transaction.commit();
    return true;
}

int copyCostCodes(Database& db, const User& loggedIn)
{
    const User user = users::rightsAsNow(db, loggedIn);
    if (!user.superUser)
        throw NoAuthority();
    Transaction transaction(db, BVTSUPP, BVTSTRA);
    const auto links = db[BVTSTRA].by(&SupplierTrade::supplier, &SupplierTrade::trade);
    int added = 0;
    for (const auto& supplier : byCode(db)) {
        // The cost code serves as the trade code. A second run finds the links of the first and
        // adds none for them.
        if (supplier.costCode.isBlank() || links.contains(supplier.code, supplier.costCode))
            continue;
        transaction.append(BVTSTRA, {.trade = supplier.costCode, .supplier = supplier.code});
        ++added;
    }
    transaction.commit();
    return added;
}

bool saveCostCode(Database& db, const User& loggedIn, const Text<10>& code, const Code& costCode)
{
    const User user = users::rightsAsNow(db, loggedIn);
    requireAuthority(user);
    Transaction transaction(db, BVTSUPP);
    auto supplier = byCode(db).find(code);
    if (!supplier)
        return false;
    // This leaves the trades alone; copyCostCodes is what turns a cost code into a trade.
    supplier->costCode = costCode;
    transaction.update(*supplier);
    transaction.commit();
    return true;
}

PartyBook<Supplier> supplierBook()
{
    const auto contracts = [](const TableFolder& db, const Text<10>& code) {
        return db[BVTCONT].by(&Contract::supplier, &Contract::code).under(code);
    };
    const auto tenderers = [](const TableFolder& db, const Text<10>& code) {
        return db[BVTTDETL].by(&Tenderer::supplier, &Tenderer::tenqNo).under(code);
    };
    const auto trades = [](const TableFolder& db, const Text<10>& code) { return tradeLinks.of(db, code); };
    // Tests the link as it would read after the move. If A has trades 10 and 20 and B has 20,
    // merging A into B finds 20 held already and 10 not.
    const auto tradeHeld = [](const TableFolder& db, const SupplierTrade& moved) {
        return db[BVTSTRA].by(&SupplierTrade::supplier, &SupplierTrade::trade).contains(moved.supplier, moved.trade);
    };
    const auto narratives = [](const TableFolder& db, const Text<10>& code) {
        return narrativesRows(db, PartyType::supplier, code);
    };
    return {
        .parties = BVTSUPP,
        .subject = "Supplier",
        .columns =
            {
                partyColumn<Contract>(BVTCONT, &Contract::supplier, contracts),
                partyColumn<SupplierTrade>(BVTSTRA, &SupplierTrade::supplier, trades, tradeHeld),
                partyColumn<Tenderer>(BVTTDETL, &Tenderer::supplier, tenderers),
                partyColumn<Narrative>(BVTNARR, &Narrative::supplier, narratives),
            },
        .mayMerge = true,
        .whyNotMerge = [](const TableFolder& db, const Text<10>& from, const Text<10>& to) -> std::optional<QString> {
            const auto theirs = db[BVTTDETL].by(&Tenderer::supplier, &Tenderer::tenqNo);
            // After a merge the same supplier would stand twice on one enquiry, so the first
            // enquiry they share stops it and is named.
            for (const auto& tender : theirs.under(from)) {
                if (theirs.contains(to, tender.tenqNo))
                    return "Both suppliers are tenderers on enquiry " + tender.tenqNo.trimmed() +
                           ", so they cannot be merged.";
            }
            if (mergeLiftsRedCard(db, PartyType::supplier, from, to))
                return QString("Merging would lift a red card, so the suppliers cannot be merged.");
            return std::nullopt;
        },
    };
}

ReferenceChanged changeSupplierReference(Database& db, const User& user, const Text<10>& from, const Text<10>& to,
                                         bool mergeAgreed)
{
    requireAuthority(users::rightsAsNow(db, user));
    // The new code is put in capitals, so "abc1" becomes "ABC1"; the old one is passed as it
    // stands.
    return changeReference(db, supplierBook(), from, Text<10>(to.str().toUpper()), mergeAgreed);
}

} // namespace borvantis::suppliers
