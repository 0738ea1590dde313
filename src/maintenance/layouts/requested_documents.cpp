/*
 * Turns a request's fixed-width key into the document it names. requestedDocument chooses a helper
 * by the action; the helper checks the key's length, finds the records and hands them to the
 * layout. Each helper returns nothing at the first check that fails, before any layout is called.
 * Variations and payments are looked up by their own identifiers, and lead from there to their
 * contract.
 */
#include "maintenance/layouts/requested_documents.h"

#include "contracts/layouts/order_documents.h"
#include "contracts/layouts/papers.h"
#include "contracts/layouts/payment_documents.h"
#include "contracts/layouts/variation_documents.h"
#include "orders/layouts/order_documents.h"
#include "tables/contracts.h"
#include "tables/database.h"
#include "tables/orders.h"
#include "tables/payments.h"
#include "tables/variations.h"

namespace borvantis::maintenance {
namespace {

using contracts::Papers;

/// Every key is the action and one identifier, but a payment's has its number after them.
constexpr qsizetype shortKey = 20;
// Each part is 10 characters wide: action and identifier make 20, and a payment's number brings
// the key to 30.
constexpr qsizetype paymentKey = 30;

// Matches the code exactly as given, so a caller whose code may lack its leading blanks must pad
// it first.
std::optional<Stored<Contract>> contractOf(const Database& db, const Text<10>& code)
{
    return db[BVTCONT].by(tags::BVTCONT1).find(code);
}

std::optional<print::Document> contractDocument(const Database& db, const PdfRequest& request, Date today)
{
    // Written by hand, a contract's number may come without its leading blanks, and so the key may be shorter.
    if (request.key.size() > shortKey || request.first().trimmed().isEmpty())
        return std::nullopt;
    // Puts back the blanks that a handwritten number may lack: "1234" becomes six blanks and
    // "1234", as the code is stored. A wholly blank number was refused above, as it would be
    // looked up as a code of ten blanks.
    const auto contract = contractOf(db, Text<10>::rightJustified(request.first()));
    if (!contract)
        return std::nullopt;
    return contracts::contractOrOrder(Papers(db, *contract, today), 0);
}

std::optional<print::Document> anOrder(const Database& db, const PdfRequest& request, Date today)
{
    if (request.key.size() != shortKey)
        return std::nullopt;
    // An order needs two values, and the first sits in the last three places of the action. In
    // "ORDER  ABC0000001234", places 7 to 9 give "ABC" and the identifier is "0000001234". The
    // length test above ensures that those places exist.
    const auto order = db[BVTORDR].by(tags::BVTORDR4).find(Text<3>(request.key.mid(7, 3)), Text<10>(request.first()));
    if (!order)
        return std::nullopt;
    return orders::orderDocument(orders::OrderPapers(db, *order, today), 0);
}

std::optional<print::Document> appendixDocument(const Database& db, const PdfRequest& request, Date today)
{
    if (request.key.size() != shortKey)
        return std::nullopt;
    const auto contract = contractOf(db, Text<10>(request.first()));
    // A contract with no appendix rows under its own type and code yields no document, rather than
    // an empty one. The contract is tested first because the lookup reads its fields.
    if (!contract || db[BVTAPPX].by(tags::BVTAPPX1).under(contract->cType, contract->code).isEmpty())
        return std::nullopt;
    return contracts::appendix(Papers(db, *contract, today), 0);
}

std::optional<print::Document> variationDocument(const Database& db, const PdfRequest& request, Date today)
{
    if (request.key.size() != shortKey)
        return std::nullopt;
    const auto variation = db[BVTVARI].by(tags::BVTVARI2).find(Text<10>(request.first()));
    // Without a variation there is no contract either, so the one test below covers both and the
    // variation can be dereferenced after it.
    const auto contract = variation ? contractOf(db, variation->contract) : std::nullopt;
    if (!contract)
        return std::nullopt;
    return contracts::variationNote(Papers(db, *contract, today), *variation);
}

std::optional<print::Document> paymentDocument(const Database& db, const PdfRequest& request, Date today)
{
    if (request.key.size() != paymentKey)
        return std::nullopt;
    // The identifier alone is not enough here: the payment's number, the third part of the key,
    // completes the lookup.
    const auto payment = db[BVTPAYA].by(tags::BVTPAYA1).find(Text<10>(request.first()), Text<10>(request.second()));
    const auto contract = payment ? contractOf(db, payment->contract) : std::nullopt;
    if (!contract)
        return std::nullopt;
    return contracts::paymentCertificate(Papers(db, *contract, today), *payment, 0, true);
}

} // namespace

std::optional<print::Document> requestedDocument(const Database& db, const PdfRequest& request, Date today)
{
    const QString action = request.action();
    // Actions are compared with their padding and in capitals, so "CONTRACT" without its two
    // blanks matches nothing.
    if (action == "CONTRACT  ")
        return contractDocument(db, request, today);
    // Only the first seven characters are compared, because the remaining three differ from order
    // to order and are read by anOrder.
    if (action.startsWith("ORDER  "))
        return anOrder(db, request, today);
    if (action == "APPENDIX  ")
        return appendixDocument(db, request, today);
    if (action == "VARIATION ")
        return variationDocument(db, request, today);
    if (action == "PAYMENT   ")
        return paymentDocument(db, request, today);
    return std::nullopt;
}

} // namespace borvantis::maintenance
