#pragma once

// The letters that invite each tenderer to price an enquiry, the enquiry's schedule, the templates that both are made
// from, and the figures of the tender summary. The templates are the firm's own word-processor documents, kept in
// the database's TEMPLATES folder; a letter or a schedule is made from one only once, and is the user's from then on.

#include "platform/values/date.h"
#include "platform/values/decimal.h"
#include "platform/values/text.h"
#include "tables/tenders.h"

#include <optional>
#include <vector>

namespace borvantis {
class Database;
} // namespace borvantis

namespace borvantis::office {
class WordProcessor;
} // namespace borvantis::office

namespace borvantis::tenders {

inline constexpr const char* letterTemplateName = "EnquiryLetter.doc";
inline constexpr const char* scheduleTemplateName = "EnquirySchedule.doc";

/// The database's folder of templates, "TEMPLATES/", found regardless of case.
QString templatesFolder(const QString& databaseFolder);
/// The template of `name` in it when it is there, found regardless of case.
std::optional<QString> templateFile(const QString& databaseFolder, const QString& name);

/// The template of an enquiry's schedule: the one of its cost code, named after the code as held, leading blanks and
/// all ("110EnquirySchedule.doc"), else the general one; nothing when neither is there.
std::optional<QString> scheduleTemplate(const QString& databaseFolder, const Text<3>& costCode);

/// Makes the basic template, a letter skeleton with blanks to fill in but no merge tag, as `document`, working in a
/// fresh folder below `workFolder`. False when the name was taken meanwhile, which leaves that file alone. Throws
/// Failure when the work folder cannot be written or the word processor fails.
bool makeBasicTemplate(office::WordProcessor& wordProcessor, const QString& workFolder, const QString& document);

/// Where the tenderer's letter is kept now: the enquiry's document folder and "ACME_______ EnquiryLetter.doc", the
/// whole width of the code made fit for a file name. Nothing when the enquiry has no folder or the code makes no
/// file name.
std::optional<QString> letterFile(const Database& db, const TenderEnquiry& enquiry, const Text<10>& supplier,
                                  Date today);
/// Where the enquiry's schedule is kept now, whether it is there or not.
std::optional<QString> scheduleTarget(const Database& db, const TenderEnquiry& enquiry, Date today);

/// The bids of an enquiry's tenderers: every price that is not zero counts, a negative one too.
struct BidSummary {
    int count = 0;
    /// Nothing when there is no bid; on equal bids the first tenderer in supplier order keeps the place.
    std::optional<Decimal> lowest;
    Text<10> lowBidder;
    std::optional<Decimal> highest;
    Text<10> highBidder;
    Decimal average; ///< to the penny; 0 without bids
};

/// `tenderers` in supplier order.
BidSummary bidSummary(const std::vector<Tenderer>& tenderers);

} // namespace borvantis::tenders
