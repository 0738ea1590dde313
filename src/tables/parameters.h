#pragma once

// The database's settings in BVTPM. A key is a designator and a code run together, such as "0-2". An absent key is
// no error: a lookup gives the blank value, and a setter adds the row.

#include "platform/store/table_folder.h"

namespace borvantis {

using ParameterKey = Text<3>;

/// Every key, with what its columns hold.
namespace parameter {
/// descrip: the structure version. notes: label for certificates not seen. comment: label for tax certificates that
/// expire during the works.
constexpr const char* version = "0-1";
/// descrip: the weekdays off, as "SUN,SAT," or "NONE". notes: the Quennick folder. comment: the Morrowdesk folder.
constexpr const char* daysAndFolders = "0-2";
constexpr const char* insuranceLabel = "0-3";   ///< comment
constexpr const char* supervisionLabel = "0-4"; ///< comment
/// Addresses, one a line. comment: told of outstanding hire. notes: told of expired insurance.
constexpr const char* hireAndInsuranceMail = "0-5";
/// Addresses, one a line. comment: told of changed job values. notes: told of narratives on suppliers.
constexpr const char* valueAndNarrativeMail = "0-6";
constexpr const char* backup = "0BK";                ///< flag: warn when one is due. descrip: the date of the last
constexpr const char* dateFormat = "0DT";            ///< descrip: "UK" or "US"
constexpr const char* portal = "0QZ";                ///< notes: its address. comment: the administrator identifier
constexpr const char* copiesNonSimpleLayout = "1CO"; ///< descrip, as for the next three
constexpr const char* copiesSimpleLayout = "2CO";
constexpr const char* paymentCopies = "3CO";
constexpr const char* variationCopies = "4CO";
constexpr const char* plantHireCostCode = "DPL"; ///< descrip
} // namespace parameter

Text<30> getDescByRef(const TableFolder& db, const ParameterKey& key);
QString getNotesByRef(const TableFolder& db, const ParameterKey& key);
QString getCommentByRef(const TableFolder& db, const ParameterKey& key);
bool getFlagByRef(const TableFolder& db, const ParameterKey& key);
Text<2> getMapByRef(const TableFolder& db, const ParameterKey& key);
bool hasParameter(const TableFolder& db, const ParameterKey& key);

/// Each setter commits by itself, or joins the caller's transaction on BVTPM. This one returns the value as stored.
Text<30> setDescByRef(TableFolder& db, const ParameterKey& key, const Text<30>& value);
void setNotesByRef(TableFolder& db, const ParameterKey& key, const QString& value);
void setCommentByRef(TableFolder& db, const ParameterKey& key, const QString& value);
void setFlagByRef(TableFolder& db, const ParameterKey& key, bool value);
void setMappedToByRef(TableFolder& db, const ParameterKey& key, const Text<2>& value);

/// The rows of a designator in key order: "[01]-First, [02]-Second".
QString getAllDesc(const TableFolder& db, const Text<1>& designator);
/// The code of the designator's default row; blank if it has none.
Text<2> getDefault(const TableFolder& db, const Text<1>& designator);

/// The companion products' folders as they are stored; empty when the firm does without.
QString quennickFolder(const TableFolder& db);
QString morrowdeskFolder(const TableFolder& db);

} // namespace borvantis
