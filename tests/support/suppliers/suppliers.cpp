/*
 * Provides supplier data for tests: a supplier row built in memory, which the caller stores
 * itself, and narratives that are appended to BVTNARR and committed at once. A narrative is tied
 * to its supplier by the code alone.
 */
#include "support/suppliers/suppliers.h"

#include "support/tables/test_database.h"

namespace borvantis::test {

Supplier compliantSupplier(const QString& code, const QString& name)
{
    // The three expiry dates are all 31 March 2027, so a test of one lapsed certificate must move
    // just that date.
    return {.code = code,
            .desc = name,
            .invAddress = "1 Quay Road\r\nBristol\r\nBS1 4AA",
            .contact = "Jo Bloggs",
            .tfNo = "0117 496 0000",
            .email = "jo@acme.example",
            .insurance = "Zurich, 10m",
            .insurExp = Date(2027, 3, 31),
            .taxExmpt = "1234567890",
            .taxExp = Date(2027, 3, 31),
            .taxSeenBy = "ANN",
            .taxSeenDt = Date(2026, 1, 5),
            .hsRevw = Date(2026, 2, 1),
            .emplIns = "Aviva, 5m",
            .emplExp = Date(2027, 3, 31),
            .qaStatus = "CA",
            .qaRevw = Date(2026, 2, 1),
            .qaBy = "ANN",
            .costCode = " 42",
            .iso14001 = "Y",
            .iso9001 = "Y",
            .subCompet = "Y",
            .wmRegNo = "N/A",
            .subcSent = true};
}

Stored<Narrative> addNarrative(TableFolder& db, const QString& supplier, const QString& status, Date raised,
                               const QString& time, const QString& by)
{
    // The remark is made from the status, so "OPEN" gives "OPEN remark".
    return add(db, BVTNARR,
               {.nType = "S",
                .raisedBy = by,
                .raisedDt = raised,
                .raisedTm = time,
                .supplier = supplier,
                .nStatus = status,
                .comments = status + " remark"});
}

} // namespace borvantis::test
