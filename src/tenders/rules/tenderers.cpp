/*
 * Reads, adds, changes and removes the tenderer rows of an enquiry, and holds the tests for what
 * may be entered in them. Lookups go through the tag BVTTDET1, by enquiry number and then
 * supplier. The three writers open a transaction before they look at the tables and commit last;
 * when the row, or what an append needs, is not as expected, they return before anything has been
 * written.
 */
#include "tenders/rules/tenderers.h"

#include "platform/store/transaction.h"
#include "platform/values/checks.h"
#include "suppliers/rules/supplier_trades.h"
#include "tables/database.h"

namespace borvantis::tenders {

Rows<Tenderer> tenderersOf(const TableFolder& db, const Text<10>& tenqNo)
{
    return db[BVTTDETL].by(tags::BVTTDET1).under(tenqNo);
}

std::optional<Stored<Tenderer>> findTenderer(const TableFolder& db, const Text<10>& tenqNo, const Text<10>& supplier)
{
    return db[BVTTDETL].by(tags::BVTTDET1).find(tenqNo, supplier);
}

std::vector<Stored<Supplier>> candidatesFor(const TableFolder& db, const Text<3>& costCode, Candidates rule)
{
    if (rule == Candidates::linkedToTrade)
        return suppliers::suppliersOfTrade(db, costCode, suppliers::TradeSearch::linksOnly);
    // The wider search also brings in firms that have the trade as their default cost code, and
    // those that are not preferred tenderers are then dropped. The linkedToTrade case has returned
    // above without that sifting.
    auto offered = suppliers::suppliersOfTrade(db, costCode, suppliers::TradeSearch::withDefaultCostCode);
    std::erase_if(offered, [](const Supplier& supplier) { return !supplier.prefTend; });
    return offered;
}

std::optional<Stored<Tenderer>> addTenderer(Database& db, const Text<10>& tenqNo, const Text<10>& supplier)
{
    if (tenqNo.isBlank() || supplier.isBlank())
        return std::nullopt;
    Transaction transaction(db, BVTTDETL, BVTTENQ, BVTSUPP);
    const auto firm = db[BVTSUPP].by(tags::BVTSUPP).find(supplier);
    // Tested after the transaction has opened on the three tables: tested before it, two
    // workstations could both find the supplier absent and both append him.
    if (findTenderer(db, tenqNo, supplier) || !firm || !db[BVTTENQ].by(tags::BVTTENQ1).contains(tenqNo))
        return std::nullopt;
    const auto added = transaction.append(
        BVTTDETL, {.tenqNo = tenqNo, .supplier = supplier, .contact = firm->contact, .contactNo = firm->tfNo});
    transaction.commit();
    return added;
}

bool bidFits(const Decimal& bid)
{
    return bid.fits(Number<12, 2>::width, Number<12, 2>::places);
}

std::optional<Stored<Tenderer>> changeTenderer(Database& db, const Edit<Tenderer>& edit)
{
    // The score is kept as a whole number of three digits: one that rounds past 999 would not be the one typed.
    if (!edit.edited.score.fitsColumn())
        throw Refusal("Sorry the 'Tech. Eval. Score (%)' must be less than 999.5", "Problem", &Tenderer::score);
    // Like the score, refused before the transaction opens, so a bad entry keeps no other
    // workstation waiting.
    if (!bidFits(edit.edited.bidPrice))
        throw Refusal("Sorry the 'Total 'Bid price'' is too large", "Problem", &Tenderer::bidPrice);
    Transaction transaction(db, BVTTDETL);
    const auto fresh = transaction.reread(edit.loaded);
    // A row number that another tenderer has taken since is not this one.
    if (!fresh || fresh->tenqNo != edit.loaded.tenqNo || fresh->supplier != edit.loaded.supplier)
        return std::nullopt;
    const auto saved = transaction.apply(edit);
    transaction.commit();
    return saved;
}

bool deleteTenderer(Database& db, const Stored<Tenderer>& tenderer)
{
    Transaction transaction(db, BVTTDETL);
    const auto fresh = transaction.reread(tenderer);
    // A row number taken over by another tenderer would otherwise get that one removed, so enquiry
    // and supplier are compared first.
    if (!fresh || fresh->tenqNo != tenderer.tenqNo || fresh->supplier != tenderer.supplier)
        return false;
    transaction.remove(*fresh);
    transaction.commit();
    return true;
}

bool isTendererStatus(const Text<1>& status)
{
    // Blank is tested first, and the search minds capitals: P passes, p does not.
    return status.isBlank() || QString("POLRSDA").contains(status.str());
}

bool isReturnCondition(const Text<1>& condition)
{
    return condition.isBlank() || QString("OID").contains(condition.str());
}

Date dueDate(const Tenderer& tenderer, const TenderEnquiry& enquiry)
{
    return tenderer.reqdDt.isEmpty() ? enquiry.reqDate : tenderer.reqdDt;
}

} // namespace borvantis::tenders
