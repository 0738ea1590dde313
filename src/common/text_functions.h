#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace borvantis {

/// "Mr John Smith". A length above 0 pads or cuts it.
QString fullName(const QString& title, const QString& forename, const QString& surname, int length = 0);
QString fullNameSansTitle(const QString& title, const QString& forename, const QString& surname);

/// The first number unless it is blank, else the second, trimmed. Callers put the mobile first.
QString telPref(const QString& first, const QString& second);
/// "Tel: ... Fax: ... Contact: ...", without the blank ones.
QString contactDetails(const QString& telephone, const QString& fax, const QString& contact);
/// The item's text unless it is blank.
QString getDesc(const QString& item, const QString& alternative);
/// The number that a code holds when it is digits alone, blanks around it aside: an old record may carry a typed code
/// with letters, which counts as no number, and so does an empty one.
std::optional<qint64> codeNumber(const QString& code);
/// Whether two texts read the same to the user: compared whole, with line ends as typed or as stored, and the
/// blanks and empty lines at their ends aside.
bool readsTheSame(const QString& one, const QString& other);

inline constexpr int memoWidth = 280;

/// The lines of a memo. A longer line than the width counts as several, broken after a blank where there is one.
/// A closing line end starts no further line.
QStringList memoLines(const QString& text, int width = memoWidth);
/// One line, counted from 1, padded or cut to the length.
QString padLine(const QString& text, int lineNo, int length = 80);
/// The last but one line that is not blank: the town of an address that ends in its post code.
QString lastLineBarOne(const QString& text);
/// The unescaped text up to its last line that is not blank, with CR LF after every line.
QString memoTrim(const QString& text);

/// Line ends and quotes travel as "%/C%", "%/N%", "%/L%" and "%/Q%".
QString encodeText(const QString& text);
QString uncodeText(QString text);

/// The text between double quotes.
QString q(const QString& text);
/// A yes/no flag as it stands, and its opposite. Whatever does not begin with "Y" is "N".
QString yes_(const QString& flag); // NOLINT(readability-identifier-naming): "yes" and "no" alone read as answers
QString no_(const QString& flag);  // NOLINT(readability-identifier-naming)

/// The lowest key that lies beyond every key beginning with this one.
QString justPast(const QString& key);

enum class MatchMode { starts = 1, ends, contains };

/// Regardless of case. An empty target always matches.
bool worksOut(MatchMode mode, const QString& target, const QString& text);

} // namespace borvantis
