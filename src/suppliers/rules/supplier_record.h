#pragma once

// What a supplier's record holds beyond its columns: the code sets its lists offer, the markers its buttons write,
// the way an e-mail list is stored, and what must be filled in before it is saved.

#include "platform/values/checks.h"
#include "tables/suppliers.h"

#include <QStringList>

#include <vector>

namespace borvantis::suppliers {

/// A stored code and the text that a list shows for it.
struct CodeText {
    QString code;
    QString text;
};

/// The QA statuses that may be chosen, in the order offered. "OK" was given to suppliers that were there before
/// reviews were recorded, and is no choice.
const std::vector<CodeText>& qaStatuses();
/// ISO 14001, ISO 9001 and OHSAS 18001 alike.
const std::vector<CodeText>& isoStatuses();
const std::vector<CodeText>& competencyStatuses();

/// The tax certificate is not needed.
inline const QString exemptMarker = QStringLiteral("EXEMPT");
Date exemptExpiry();
/// The supplier has fewer than four employees.
inline const QString notApplicable = QStringLiteral("N/A");
/// The reviewer written into every supplier that predates recorded reviews.
inline const QString legacyReviewer = QStringLiteral("QUORL");

/// Addresses parted by single commas, with no blanks. A separator typed at either end stays as a comma.
QString normalisedEmail(const QString& typed);

/// Filled in by hand only by those with authority: public liability and the tax certificate.
void blankRestrictedFields(Supplier& supplier);
void copyRestrictedFields(const Supplier& from, Supplier& to);

/// The checks of saving, in order; the quality checks only when `qualityChecked`. The record must outlive them.
Checks supplierChecks(const Supplier& supplier, bool qualityChecked);

bool isApproved(const Supplier& supplier);

} // namespace borvantis::suppliers
