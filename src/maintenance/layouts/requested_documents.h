#pragma once

#include "maintenance/rules/pdf_requests.h"
#include "platform/print/document.h"

namespace borvantis {

class Database;

namespace maintenance {

/// The document that a request names, as the interactive print makes it with no copy label: a contract's order,
/// an order, a contract's own appendix, a variation note or a payment certificate, the last always marked as a
/// duplicate, since nobody signs what is made with nobody at the keyboard. Every identifier is matched whole and at
/// its full width, as stored; only a contract's number may leave out its leading blanks. Nothing when the action is
/// none of these or the record is not there, and so too for a variation or a payment whose contract has gone.
std::optional<print::Document> requestedDocument(const Database& db, const PdfRequest& request, Date today);

} // namespace maintenance
} // namespace borvantis
