/*
 * Makes vendor data for tests. The vendor is only a value, which the test may change before it
 * stores it, while the narrative is written at once and returned as stored.
 */
#include "support/vendors/vendors.h"

#include "support/tables/test_database.h"

namespace borvantis::test {

Vendor reviewedVendor(const QString& code, const QString& name)
{
    return {.code = code,
            .desc = name,
            .invAddress = "1 Yard Road\r\nKeynsham\r\nBS31 1AA",
            .contact = "Sam Hall",
            .contPos = "Branch Manager",
            .tfNo = "0117 496 0100",
            .email = "sales@vendor.example",
            .qaStatus = "OT",
            .qaRevw = Date(2026, 1, 5),
            .qaBy = "ANN",
            .hsAssess = true};
}

Stored<Narrative> addVendorNarrative(TableFolder& db, const QString& vendor, const QString& status, Date raised,
                                     const QString& time)
{
    // The remark is derived from the status, so rows can be told apart by their text: status OT
    // gives "OT remark".
    return add(db, BVTNARR,
               {.nType = "V",
                .raisedBy = "ANN",
                .raisedDt = raised,
                .raisedTm = time,
                .supplier = vendor,
                .nStatus = status,
                .comments = status + " remark"});
}

} // namespace borvantis::test
