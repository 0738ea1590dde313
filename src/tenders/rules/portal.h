#pragma once

// The client's tender portal, spoken to over HTTP: what each request carries and how its answers are read. The
// portal mails the tenderers and keeps their bids; we send it the enquiry, its tenderers and the texts to mail, and
// read back each tenderer's status and bid file. What the acts write is in portal_writes.h, the safety of bid-file
// names in bid_files.h, and the acts themselves, exchange by exchange, in portal_acts.h.
//
// Every value goes as the portal has always read it: in Windows-1252, a column at its full width and padded with
// blanks (numbers right-justified), a date as "yyyymmdd" (eight blanks when empty), and the fields in a fixed order.

#include "platform/net/http.h"
#include "platform/store/stored.h"
#include "tables/tenders.h"

#include <QDateTime>
#include <QStringList>

#include <map>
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

/// One tenderer's line of a status list, in the portal's fixed columns.
struct StatusLine {
    Text<1> status;
    Decimal bidPrice; ///< as the portal sent it, which may not fit our column
    Date retnDt;
    bool winner = false;
    Text<30> tenderBy;
};

/// The tenderers that a status answer lists, by supplier code. Nothing when the answer is no status list: it must
/// begin with the data mark, and its last line is never a tenderer's.
std::optional<std::map<Text<10>, StatusLine>> statusList(const QByteArray& answer);

/// The name of the bid file as the portal keeps it, from its answer; nothing when the answer is no name.
std::optional<QString> bidFileName(const QByteArray& answer);

} // namespace borvantis::tenders::portal
