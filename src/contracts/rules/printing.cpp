/*
 * Records that an approved variation or payment has been printed, through one template for both
 * kinds of row. The approval is judged on the row reread inside the transaction, not on the one
 * shown.
 */
#include "contracts/rules/printing.h"

#include "tables/database.h"
#include "variations/rules/ledger.h"

namespace borvantis::contracts {

namespace {

template <class Row>
bool markApproved(Database& db, const Stored<Row>& shown)
{
    Transaction transaction(db, *shown.storedIn);
    auto fresh = transaction.reread(shown);
    if (!fresh || !variations::isApproved(*fresh))
        return false;
    // A repeated print writes nothing but still returns true, as the row is approved.
    if (!fresh->printed) {
        fresh->printed = true;
        transaction.update(*fresh);
        transaction.commit();
    }
    return true;
}

} // namespace

bool markPrinted(Database& db, const Stored<Variation>& shown)
{
    return markApproved(db, shown);
}

bool markPrinted(Database& db, const Stored<Payment>& shown)
{
    return markApproved(db, shown);
}

bool refusesCertificates(const QString& printer)
{
    return printer.contains("PDF", Qt::CaseInsensitive);
}

} // namespace borvantis::contracts
