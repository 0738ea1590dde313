#pragma once

// The colours and status pictures of the registers' rows, and the cards that bar a supplier or a vendor.
// Missing rows read as blank ones; nothing here fails for want of a key.

#include "platform/values/date.h"
#include "platform/values/text.h"

#include <map>
#include <vector>

namespace borvantis {

class TableFolder;
struct Contract;
struct Order;

/// Each value is its 0xRRGGBB, so a form paints it with QColor(rgbOf(colour)).
enum class RowColor : unsigned {
    white = 0xFFFFFF,
    green = 0x80FF80,
    yellow = 0xFFFF80,
    red = 0xFF8080,
    grey = 0xC0C0C0,
    blue = 0x0000FF,
};

constexpr unsigned rgbOf(RowColor colour)
{
    return static_cast<unsigned>(colour);
}

/// Certificates that expire within so many days count as expiring.
constexpr int expireDays = 7;

/// Yellow until the competency form has gone out, then red until a director has seen the tax certificate.
RowColor supplierColor(const Text<10>& taxSeenBy, bool subcSent = true);
RowColor supplierColorByRef(const TableFolder& db, const Text<10>& supplier);
RowColor vendorColor(bool doNotUse, bool preferred);
RowColor projectColor(bool confirmed);
RowColor odExchangeColor(bool invoiced);
/// By its status; an open hire order that is past its required date is red while plant is still out, then green.
RowColor orderColor(const TableFolder& db, const Order& order, Date today);

/// "RED", "YELLOW" or "GREEN", for the printed check-list.
QString prnSupplierColor(Date insuranceExpiry, Date taxExpiry, Date today);

/// The names of a status column's pictures. Contracts store them, so that the register can sort by them.
namespace image {
constexpr const char* first = "IMAGE1";
constexpr const char* second = "IMAGE2";
constexpr const char* third = "IMAGE3";
constexpr const char* none = "TEXT1";
} // namespace image

/// First: approved. Second: awaits the second signature. Third: not approved.
Text<10> contractApprovedImage(const TableFolder& db, const Text<8>& approvedBy, const Text<8>& approv2dBy,
                               const Text<3>& cType);
/// First: no variation awaits approval. Second: one does.
Text<10> contractVariationsImage(const Contract& contract);
/// First: settled. Second: retention is held. Third: payments await approval.
Text<10> contractPaymentsImage(const Contract& contract);
/// First: not yet sent to every tenderer.
Text<10> tenderEnquiriesSentImage(const TableFolder& db, const Text<10>& enquiry);
/// The same for each of these enquiries that has tenderers, from one walk along the tenderers of them all, which lie
/// mostly together; an enquiry without tenderers has none, as the tag alone shows. By enquiry.
std::map<Text<10>, Text<10>> tenderEnquiriesSentImages(const TableFolder& db, const std::vector<Text<10>>& enquiries);
/// Second if the supplier has any narrative, else first.
Text<10> tendererImage(const TableFolder& db, const Text<10>& supplier);

enum class Card { none, yellow, red };

/// How long a poor report of a party shows as a yellow card.
inline constexpr int yellowCardDays = 90;

/// Only the newest narrative counts. A red card stands until another narrative follows; a yellow one for 90 days.
Card supplierRedCard(const TableFolder& db, const Text<10>& supplier, Date today);
/// Vendors have no yellow card.
Card vendorRedCard(const TableFolder& db, const Text<10>& vendor);

} // namespace borvantis
