/*
 * Holds the work on rows that goes with particular structure versions. conversionOf() finds the
 * entry for a version and a table; its isDue test looks at the table's present columns, and its
 * convert function reads the row as it was from `before` and writes to `after`. Work that concerns
 * whole tables is done by finishStep(). Conversions that would spoil data if repeated are guarded
 * by a test on a column's presence or width, while those marked `always` give the same result
 * again or set fixed values.
 */
#include "database/rules/conversions.h"

#include "common/colours.h"
#include "database/rules/defaults.h"
#include "tables/orders.h"
#include "tables/vendors.h"

namespace borvantis::database {

namespace {

/// Stands as the reviewer of rows that are older than reviews. The export of unreviewed suppliers looks for it.
constexpr const char* noReviewer = "QUORL";

bool always(const Structure&)
{
    return true;
}

// For work that goes with a new column: once the table has the column, the work is no longer due.
auto lacks(const char* column)
{
    return [column](const Structure& table) { return !table.column(column); };
}

auto has(const char* column)
{
    return [column](const Structure& table) { return table.column(column) != nullptr; };
}

// Also false if the column is missing. With a limit of 24, a width of 20 is due and a width of 24
// is not, so widening the column marks the work as done.
auto narrowerThan(int width, const char* column)
{
    return [=](const Structure& table) { return table.column(column) && table.column(column)->width < width; };
}

template <class Row>
Row read(const TableOf<Row>& table, const Record& record)
{
    Row row;
    store::decode(table, record, &row);
    return row;
}

// The approval picture needs the database as well as the contract; the other two are worked out
// from the contract alone.
void storeStatusPictures(const Step& step, const Record& before, Record& after)
{
    const Contract contract = read(BVTCONT, before);
    after.setText("APPIMAGE",
                  contractApprovedImage(step.db, contract.approvedBy, contract.approv2dBy, contract.cType).str());
    after.setText("VARIMAGE", contractVariationsImage(contract).str());
    after.setText("PAYIMAGE", contractPaymentsImage(contract).str());
}

void passQa(const Step& step, const Record&, Record& after)
{
    after.setText("QASTATUS", "OK").setDate("QAREVW", step.today).setText("QABY", noReviewer);
}

void passReview(const Step& step, const Record&, Record& after)
{
    after.setLogical("CONTREVW", true).setLogical("REVWMTCH", true);
    after.setText("REVWBY", noReviewer).setDate("REVWDATE", step.today);
}

// An order type that is not in the table counts as no hire.
bool isHire(const Step& step, const Text<3>& oType)
{
    const auto type = step.db[BVTOTYP].by(tags::BVTOTYP1).find(oType);
    return type && type->rental;
}

/// Hire is charged by time, so only its fixed-price items count.
void totalOrder(const Step& step, const Record& before, Record& after)
{
    const Order order = read(BVTORDR, before);
    const bool hire = isHire(step, order.oType);
    Decimal total;
    // With items of 100 at a fixed price and 50 without one, a hire order gets a NETTOTAL of 100,
    // and another order 150.
    for (const auto& item : step.db[BVTODET].by(tags::BVTODET1).under(order.oType, order.code)) {
        if (!hire || item.fixedPrice)
            total += item.totalCost;
    }
    after.setNumber("NETTOTAL", total).setLogical("TBP", true);
}

/// A hired item's one date used to be the end of the hire; its start is taken to be the order's date.
void splitHireDates(const Step& step, const Record& before, Record& after)
{
    const OrderItem item = read(BVTODET, before);
    // Set for each item, so it has to come before the return for items that are not hired.
    after.setLogical("TBP", true);
    if (!isHire(step, item.oType))
        return;
    // The old date is taken from the decoded `item`, so REQDUNTIL gets it although REQUIRED is
    // overwritten. If the order cannot be found, the start becomes a default Date.
    const auto order = step.db[BVTORDR].by(tags::BVTORDR4).find(item.oType, item.orderNo);
    after.setDate("REQDUNTIL", item.required).setDate("REQUIRED", order ? order->date : Date());
}

void addCostCodeToReference(const Step&, const Record& before, Record& after)
{
    // The same function serves contracts and orders, and tells them apart by the column that the
    // row has.
    const char* reference = before.has("CONTRACTNO") ? "CONTRACTNO" : "ORDERNO";
    // A reference of 123 with cost code 4100 becomes 123/4100. A second run would add the code
    // again, which is why the entries in the table test for a width under 24.
    after.setText(reference, withoutBlanksAround(before.text(reference)) + '/' + before.text("COSTCODE"));
}

/// "Do not use" is no longer a flag of a supplier, but the lack of an approval.
void withdrawApprovalIfBarred(const Step&, const Record& before, Record& after)
{
    // The emptied date matters later too: preferApprovedSupplier() passes over suppliers without
    // one.
    if (before.logical("NRB"))
        after.setText("TAXSEENBY", {}).setDate("TAXSEENDT", {});
}

void markCompetenceFormSent(const Step&, const Record&, Record& after)
{
    after.setLogical("SUBCSENT", true);
}

void separateAddressesByCommas(const Step&, const Record& before, Record& after)
{
    // ONE;TWO OR THREE/FOUR becomes ONE,TWO,THREE,FOUR. A second run finds nothing left to
    // replace.
    after.setText("EMAIL", before.text("EMAIL").replace(';', ',').replace(" OR ", ",").replace('/', ','));
}

void preferApprovedSupplier(const Step& step, const Record& before, Record& after)
{
    // Otherwise PREFTEND is left as it is, not set to false.
    if (!before.date("TAXSEENDT").isEmpty() && supplierRedCard(step.db, before.text("CODE"), step.today) != Card::red)
        after.setLogical("PREFTEND", true);
}

void preferVendor(const Step& step, const Record& before, Record& after)
{
    if (vendorRedCard(step.db, before.text("CODE")) != Card::red)
        after.setLogical("PREFVEND", true);
}

// Replaces the whole table, so cost codes that were there before do not survive.
void installStandardCostCodes(Database& db)
{
    std::vector<Record> rows;
    for (const CostCode& code : standardCostCodes())
        store::encode(BVTCCOD, &code, rows.emplace_back(db.blank(BVTCCOD.name())));
    db.replaceRows(BVTCCOD.name(), rows);
}

void tidyTrades(Database& db)
{
    {
        // The block ends the transaction before the table is packed.
        Transaction transaction(db, BVTSTRA);
        for (const auto& trade : db[BVTSTRA]) {
            // Trades whose supplier no longer exists are removed.
            if (!db[BVTSUPP].by(tags::BVTSUPP).contains(trade.supplier))
                transaction.remove(trade);
        }
        transaction.commit();
    }
    db.pack(BVTSTRA.name());
    db.drop("BVTTRAD"); // the cost codes have taken its place
}

} // namespace

const Conversion* conversionOf(std::string_view version, const TableDefinition& table)
{
    // Static, so the pointers handed out stay valid.
    static const Conversion conversions[] = {
        {"1.01", &BVTCONT, always, storeStatusPictures},
        {"1.06", &BVTORDR}, // some early tables lack DATEREQD
        {"1.07", &BVTSUPP, lacks("QASTATUS"), passQa},
        {"1.07", &BVTVEND, lacks("QASTATUS"), passQa},
        {"1.07", &BVTCONT, lacks("CONTREVW"), passReview},
        {"1.07", &BVTORDR, lacks("CONTREVW"), passReview},
        {"1.09", &BVTORDR, lacks("NETTOTAL"), totalOrder},
        {"1.09", &BVTODET, lacks("REQDUNTIL"), splitHireDates},
        {"1.17", &BVTORDR, narrowerThan(24, "ORDERNO"), addCostCodeToReference},
        {"1.17", &BVTCONT, narrowerThan(24, "CONTRACTNO"), addCostCodeToReference},
        {"1.19", &BVTCONT}, // some databases reached 1.18 without MCD
        {"1.20", &BVTSUPP, has("NRB"), withdrawApprovalIfBarred},
        {"1.25", &BVTSUPP, always, markCompetenceFormSent},
        {"1.34", &BVTSUPP, always, separateAddressesByCommas},
        {"1.34", &BVTVEND, always, separateAddressesByCommas},
        {"1.41", &BVTSUPP, always, preferApprovedSupplier},
        {"1.41", &BVTVEND, always, preferVendor},
    };
    for (const Conversion& conversion : conversions) {
        // Tables are compared by address, so a copy of a definition would find nothing. Version
        // 1.17 with BVTORDR gives addCostCodeToReference; 1.18 matches no entry and gives null.
        if (conversion.version == version && conversion.table == &table)
            return &conversion;
    }
    return nullptr;
}

void finishStep(const Step& step)
{
    // Both tasks work on tables other than the ones that the entries for these versions convert.
    if (step.version == "1.17")
        installStandardCostCodes(step.db);
    else if (step.version == "1.28")
        tidyTrades(step.db);
}

} // namespace borvantis::database
