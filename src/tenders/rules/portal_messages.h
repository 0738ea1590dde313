#pragma once

// The texts that the portal mails to tenderers: the invitation to tender and its reminder, to all tenderers or to
// one, and a message written by hand. Each is built when it is sent and never stored. Columns go in at their full
// width, as the tenderers have always received them; lines end in CR LF.

#include "tables/tenders.h"

#include <optional>

namespace borvantis {
class Database;
}

namespace borvantis::tenders::portal {

/// What every message of an enquiry is made of.
struct MessageSources {
    TenderEnquiry enquiry;
    QString jobDescrip; ///< of the companion job or enquiry; empty without the companion register
    QString costDesc;
    QString portalAddress;
    QString raiserName, position, telNo, mobile, web, email; ///< the raiser's signature, blanks when unknown
    QString projectAddress;                                  ///< the firm's, each line ended
};

MessageSources messageSources(const Database& db, const TenderEnquiry& enquiry);

/// The invitation, or with `reminder` its reminder. To all tenderers it holds the portal's placeholder for each
/// addressee's user ID; to one tenderer, that tenderer's code.
QString invitation(const MessageSources& sources, bool reminder, const std::optional<Text<10>>& tenderer = {});

/// A message typed by a user, with its subject as the first line.
QString handWritten(const MessageSources& sources, const QString& subject, const QString& message);

} // namespace borvantis::tenders::portal
