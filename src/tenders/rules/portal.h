#pragma once

// The client's tender portal, spoken to over HTTP: what each request carries and how its answers are read. The
// portal mails the tenderers and keeps their bids; we send it the enquiry, its tenderers and the texts to mail, and
// read back each tenderer's status and bid file.
//
// Every value goes as the portal has always read it: in Windows-1252, a column at its full width and padded with
// blanks (numbers right-justified), a date as "yyyymmdd" (eight blanks when empty), and the fields in a fixed order.

#include "platform/net/http.h"
#include "platform/store/stored.h"
#include "tables/tenders.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

namespace borvantis {
class Database;
class TableFolder;
} // namespace borvantis

namespace borvantis::tenders::portal {

/// The firm's account on the portal, from the database's settings.
struct Site {
    QString base;     ///< page names are appended to it directly: it ends with its own separator
    QByteArray admin; ///< the administrator identifier, which lets anyone who holds it act for the firm
    QString whoBy;    ///< who is acting, from which machine
};

Site siteOf(const TableFolder& db);

/// "login@host": the person and the machine that the portal records against each act.
QString whoBy();

/// One exchange: the page, and the fields in the order in which they are sent.
struct Request {
    QString page;
    std::vector<net::FormField> fields;

    /// The value of a field, for tests and for telling the user; empty when it is not sent.
    QByteArray value(const QByteArray& name) const;
};

/// The commands of the portal's message page, each named as the portal reads it.
enum class Command {
    emailTenderers,  ///< mails the message to every tenderer
    remindTenderers, ///< mails the reminder to every tenderer at the time given
    emailTenderer,   ///< mails the message to one tenderer
    remindTenderer,
    declareWinner,
    closeTender,  ///< stops the upload of bids
    reopenTender, ///< allows it again
    reopenTenderer,
    removeTenderEnquiry, ///< takes the tender off the portal
    cancelTender,
    resetPassword, ///< gives the tenderer a new password on the portal
};

/// What a command may carry besides the enquiry.
struct Extras {
    Text<10> supplier;  ///< the tenderer addressed
    QByteArray message; ///< a text to be mailed, in the code page already
    QDateTime now;      ///< the reminders go out a day after this
};

/// A command of the message page. Throws Failure when the message holds a character that the portal cannot read.
Request command(const TableFolder& db, const Site& site, const TenderEnquiry& enquiry, Command which,
                const Extras& extras = {});

/// The job or companion enquiry under which the tender stands, from the companion register; nothing when the
/// register keeps no jobs or no enquiries.
std::optional<Request> addNewProject(const Database& db, const Site& site, const TenderEnquiry& enquiry);

/// The tender with its details and the tenderers that have an e-mail address, in supplier order.
struct TenderUpload {
    Request request;
    QStringList withoutEmail; ///< the codes of the tenderers left out, who are never invited
};
TenderUpload addNewTender(const TableFolder& db, const Site& site, const TenderEnquiry& enquiry);

/// Puts the new address in place of the old as the tenderer's on the portal.
Request changeEmailAddress(const Site& site, const Text<10>& supplier, const Text<100>& was, const Text<100>& now);

/// Asks for every tenderer's status and bid.
Request statusRequest(const Site& site, const TenderEnquiry& enquiry);
/// Asks for the name of the tenderer's bid file.
Request bidNameRequest(const Site& site, const TenderEnquiry& enquiry, const Text<10>& supplier);

/// What a status answer did to the tenderers.
struct StatusApplied {
    bool read = false;         ///< false when the answer was no status list, and nothing was written
    QStringList pricesTooWide; ///< tenderers whose bid would not fit its column, and who kept the stored one
};

/// Writes each listed tenderer's return date, bid, status, winner flag and submitter, and only those, on its row as
/// it is now, so that what was recorded meanwhile in its other columns stands; every other tenderer of the enquiry
/// loses the winner flag.
StatusApplied applyStatus(Database& db, const Text<10>& tenqNo, const QByteArray& answer);

/// The name of the bid file as the portal keeps it, from its answer; nothing when the answer is no name.
std::optional<QString> bidFileName(const QByteArray& answer);

/// The name under which a bid file is saved here: the last part of the portal's name without control characters
/// or trailing blanks. Nothing when that would name no file of its own.
std::optional<QString> localBidName(const QString& received);

/// Where the bid file is fetched from. Each part built from the job, the enquiry or the received name is
/// percent-encoded, so none can climb out of the tender's folder; nothing when one would name a folder above.
std::optional<QString> bidFileAddress(const Site& site, const TenderEnquiry& enquiry, const QString& received);

/// Whether a received file may be handed to the desktop to open: documents, pictures and archives only, never
/// anything that the desktop would run.
bool opensOnDesktop(const QString& name);

/// Marks the enquiry cancelled, above its comments with who did it, when and from where. Nothing when it has gone.
std::optional<Stored<TenderEnquiry>> cancelEnquiry(Database& db, const Text<10>& code, const Text<8>& user,
                                                   const QString& when, const QString& whoBy);

/// Gives today as the sent date to the tenderers invited who have none, or one later than today; an earlier one
/// stands. Only those with an e-mail address were invited, and only `only` when it is given. The codes stamped.
QStringList stampSent(Database& db, const Text<10>& tenqNo, Date today, const std::optional<Text<10>>& only = {});

} // namespace borvantis::tenders::portal
