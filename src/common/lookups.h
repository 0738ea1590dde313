#pragma once

// Values of other tables' rows, found by key. A key that is not there is no failure: it gives blank, 0 or false.
// Each lookup is one search of a tag, and each summary a short walk, so a grid may call them for every row it paints.

#include "platform/values/decimal.h"
#include "platform/values/text.h"

#include <map>
#include <optional>
#include <vector>

namespace borvantis {

class TableFolder;
struct OrderItem;

Text<50> getCostCodeDesc(const TableFolder& db, const Text<3>& code);
/// The same for each of these codes, from one walk along the cost codes, which lie together in a small table: the
/// cost codes of a page of a register cost one call, not one for each row. By code; a code that is not there has none.
std::map<Text<3>, Text<50>> getCostCodeDescs(const TableFolder& db, const std::vector<Text<3>>& codes);
QString getMatlDesc(const TableFolder& db, const Text<3>& code);

QString getSupplierDesc(const TableFolder& db, const Text<10>& code);
QString getSupplierInvAddress(const TableFolder& db, const Text<10>& code);
QString getSupplierTelNo(const TableFolder& db, const Text<10>& code);
QString getSupplierContact(const TableFolder& db, const Text<10>& code);
QString getSupplierEmail(const TableFolder& db, const Text<10>& code);
QString getSupplierFaxNo(const TableFolder& db, const Text<10>& code);

QString getVendorDesc(const TableFolder& db, const Text<10>& code);
QString getVendorTelNo(const TableFolder& db, const Text<10>& code);
QString getVendorFaxNo(const TableFolder& db, const Text<10>& code);
QString getVendorContact(const TableFolder& db, const Text<10>& code);

Text<25> getTenderNoByTenqNo(const TableFolder& db, const Text<10>& code);
Text<1> getStatusByTenqNo(const TableFolder& db, const Text<10>& code);
Text<8> getRaisedByByTenqNo(const TableFolder& db, const Text<10>& code);

/// The reference that users see.
Text<24> getOrderNoByType(const TableFolder& db, const Text<3>& oType, const Text<10>& code);
Text<30> getDescByOType(const TableFolder& db, const Text<3>& oType);
bool isRental(const TableFolder& db, const Text<3>& oType);
QString getOItemDesc(const TableFolder& db, const Text<3>& oType, const Text<10>& code, const Text<3>& itemNo);
Decimal getOItemQty(const TableFolder& db, const Text<3>& oType, const Text<10>& code, const Text<3>& itemNo);

bool isAgreed(const TableFolder& db, const Text<3>& vType);
/// Whether it is the final-account type.
bool vTypeFinal(const TableFolder& db, const Text<3>& vType);

/// "Ann Lee (Buyer)"
QString getFullUserNameByNameRef(const TableFolder& db, const Text<8>& nameRef, bool withPosition = true);

/// A line for each of the supplier's trades but one, from the highest code down.
QString getSuppTrades(const TableFolder& db, const Text<10>& supplier, const QString& ignoreCode = "XXXX");
/// The health and safety rating of the supplier's most recently assessed contract; empty if none is rated.
QString supplierHsRating(const TableFolder& db, const Text<10>& supplier);
/// The same for each of these suppliers, from one walk along the contracts of them all, so that contracts lying
/// near one another in the table are read in one call. By supplier; a supplier with no rated contract has none.
std::map<Text<10>, QString> supplierHsRatings(const TableFolder& db, const std::vector<Text<10>>& suppliers);

/// The sell cost of the contract's variations that are not cancelled: every status that begins with "C" is left
/// out, not only "CAN", though the register's totals compare the whole code.
Decimal getContractVariSuppCost(const TableFolder& db, const Text<10>& contract);
/// Per cent of the sell cost, to ten places: -100 when nothing was sold, and 0 when the sell cost is negative.
Decimal getContMargin(const TableFolder& db, const Text<10>& contract);

/// What is still to come of a material item, or is still on hire of a plant item.
Decimal itemBalance(const TableFolder& db, const OrderItem& item);
/// Over all the order's items: ordered, less off-hired, plus re-hired.
Decimal quantityOnHire(const TableFolder& db, const Text<3>& oType, const Text<10>& code);
/// A line for each item: "2.00 x Skip".
QString getOItemSummary(const TableFolder& db, const Text<3>& oType, const Text<10>& code, bool outstandingOnly);
/// The column that is printed beside getOItemSummary(), line for line: "2 STILL ON HIRE".
QString getOItemOnHire(const TableFolder& db, const Text<3>& oType, const Text<10>& code, bool outstandingOnly);

/// From "001"; there is none after "999". Ask inside the transaction that adds the exchange.
std::optional<Text<3>> getNextExchNo(const TableFolder& db, const Text<10>& code, const Text<3>& oType,
                                     const Text<3>& itemNo);
Decimal valueExchanges(const TableFolder& db, const Text<10>& code, const Text<3>& oType);
/// "N/A", then a line for each exchange of the order.
QString listExchanges(const TableFolder& db, const Text<10>& code, const Text<3>& oType);

} // namespace borvantis
