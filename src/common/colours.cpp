/*
 * Turns the state of a row into a colour, a picture name or a card for display, and writes
 * nothing. Some functions judge only the values they are given, while those that take a
 * TableFolder look up what else they need, such as the contract type or the quantity on hire.
 * Tests run from the most pressing state to the least, so the first that matches decides and later
 * lookups are skipped. Both cards and the tenderer's picture rest on newestNarrative.
 */
#include "common/colours.h"

#include "common/lookups.h"
#include "common/row_or_blank.h"
#include "tables/contracts.h"
#include "tables/orders.h"
#include "tables/suppliers.h"
#include "tables/tenders.h"

#include <set>

namespace borvantis {
namespace {

std::optional<Stored<Narrative>> newestNarrative(const TableFolder& db, const char* partyType, const Text<10>& party)
{
    // Relies on the tag putting the latest narrative of a party first; with another order, old
    // reports would decide the cards.
    return db[BVTNARR].by(tags::BVTNARR1).under(partyType, party).first();
}

} // namespace

RowColor supplierColor(const Text<10>& taxSeenBy, bool subcSent)
{
    if (!subcSent)
        return RowColor::yellow;
    return taxSeenBy.isBlank() ? RowColor::red : RowColor::white;
}

RowColor supplierColorByRef(const TableFolder& db, const Text<10>& supplier)
{
    const Supplier row = rowOrBlank(db[BVTSUPP].by(tags::BVTSUPP), supplier);
    return supplierColor(row.taxSeenBy, row.subcSent);
}

RowColor vendorColor(bool doNotUse, bool preferred)
{
    if (doNotUse)
        return RowColor::red;
    return preferred ? RowColor::green : RowColor::white;
}

RowColor projectColor(bool confirmed)
{
    return confirmed ? RowColor::white : RowColor::grey;
}

RowColor odExchangeColor(bool invoiced)
{
    return invoiced ? RowColor::grey : RowColor::white;
}

RowColor orderColor(const TableFolder& db, const Order& order, Date today)
{
    // The first letter of the status settles the colour; only other statuses go on to the dates
    // and the hire.
    switch (order.status.bytes().front()) {
    case 'R': return RowColor::blue;
    case 'C': return RowColor::grey;
    case 'A': return RowColor::green;
    case 'H': return RowColor::yellow;
    default: break;
    }
    // An order required today is not yet late. The date is tested first, which spares the lookup
    // of the order type for orders that are not due.
    if (order.dateReqd >= today || !isRental(db, order.oType))
        return RowColor::white;
    return quantityOnHire(db, order.oType, order.code).isZero() ? RowColor::green : RowColor::red;
}

QString prnSupplierColor(Date insuranceExpiry, Date taxExpiry, Date today)
{
    // A missing date does not count as expired.
    const auto expired = [today](Date expiry) { return !expiry.isEmpty() && expiry < today; };
    if (expired(insuranceExpiry) || expired(taxExpiry))
        return "RED";
    // The earlier date decides. With today 1 March the limit is 8 March, so a certificate expiring
    // on 7 March gives YELLOW and one on 8 March GREEN.
    return std::min(insuranceExpiry, taxExpiry) < today.plusDays(expireDays) ? "YELLOW" : "GREEN";
}

Text<10> contractApprovedImage(const TableFolder& db, const Text<8>& approvedBy, const Text<8>& approv2dBy,
                               const Text<3>& cType)
{
    // A second signature without the first shows no picture, rather than counting as half
    // approved.
    if (approvedBy.isBlank())
        return approv2dBy.isBlank() ? image::third : image::none;
    // One signature is enough only where the contract type asks for exactly one approval.
    const bool complete = !approv2dBy.isBlank() || rowOrBlank(db[BVTCTYP].by(tags::BVTCTYP1), cType).approvals == 1;
    return complete ? image::first : image::second;
}

Text<10> contractVariationsImage(const Contract& contract)
{
    // Let 1000 and approved 200 against a final 1200 gives the first picture; a final 1300 gives
    // the second.
    return contract.letValue + contract.appValue == contract.finValue ? image::first : image::second;
}

Text<10> contractPaymentsImage(const Contract& contract)
{
    // Pending payments hide any retention, since they are tested first.
    if (!contract.pndPay.isZero())
        return image::third;
    return contract.retValue.isZero() ? image::first : image::second;
}

Text<10> tenderEnquiriesSentImage(const TableFolder& db, const Text<10>& enquiry)
{
    // A single unsent tenderer decides, so the walk stops there. An enquiry with no tenderers
    // falls through to none.
    for (const auto& tenderer : db[BVTTDETL].by(tags::BVTTDET1).under(enquiry)) {
        if (tenderer.sentDt.isEmpty())
            return image::first;
    }
    return image::none;
}

std::map<Text<10>, Text<10>> tenderEnquiriesSentImages(const TableFolder& db, const std::vector<Text<10>>& enquiries)
{
    // An enquiry goes to some ten tenderers, and all of the page's are wanted in one batch.
    auto cursor = rowsBeginningWith(db[BVTTDETL].by(tags::BVTTDET1), std::set(enquiries.begin(), enquiries.end()), 16);
    std::map<Text<10>, Text<10>> images;
    for (bool more = cursor && cursor->first(); more; more = cursor->next()) {
        const auto tenderer = cursor->row();
        // The first tenderer met enters the enquiry as none; any unsent one then turns it to
        // first, and nothing turns it back.
        Text<10>& image = images.try_emplace(tenderer.tenqNo, image::none).first->second;
        if (tenderer.sentDt.isEmpty())
            image = image::first;
    }
    return images;
}

Text<10> tendererImage(const TableFolder& db, const Text<10>& supplier)
{
    return newestNarrative(db, "S", supplier) ? image::second : image::first;
}

Card supplierRedCard(const TableFolder& db, const Text<10>& supplier, Date today)
{
    const auto newest = newestNarrative(db, "S", supplier);
    if (newest && newest->nStatus == "VBAD")
        return Card::red;
    // A poor report raised exactly 90 days ago still gives a yellow card; at 91 days it lapses.
    const bool poorOfLate = newest && newest->nStatus == "POOR" && newest->raisedDt >= today.plusDays(-yellowCardDays);
    return poorOfLate ? Card::yellow : Card::none;
}

Card vendorRedCard(const TableFolder& db, const Text<10>& vendor)
{
    const auto newest = newestNarrative(db, "V", vendor);
    return newest && newest->nStatus == "VBAD" ? Card::red : Card::none;
}

} // namespace borvantis
