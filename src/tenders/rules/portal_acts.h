#pragma once

// The acts of the tender portal, each the whole of what it sends and writes, in its order: so a bid goes from the
// wire through these rules into the tables, and nothing that waits on the portal's answer is written without it.
//
// - Before the invitations and the removal, the job or companion enquiry and the tender with its tenderers are sent
//   again, in case the portal lost them; the tenderers without an e-mail address are left out, and told.
// - Only the tenderers the portal was asked to mail, and only when it took the invitation, count as sent.
// - A cancellation is stored before the portal is asked, since the firm has cancelled it whatever the portal says.
// - Declaring the winner, closing, reopening, reopening for one tenderer, taking the tender off and cancelling it
//   commit the firm: each takes the signatory's consent and the acting user, and refuses, sending nothing, unless he
//   is a signatory as his row stands now or the consent came from the master signatory password.

#include "common/user.h"
#include "platform/net/http.h"
#include "tenders/rules/portal.h"
#include "tenders/rules/portal_writes.h"
#include "users/rules/consent.h"

#include <functional>

namespace borvantis::tenders::portal {

/// What the user is shown while an act speaks to the portal. The portal forms put it on the screen; the acts only
/// report, and decide nothing by it.
class Onlooker {
public:
    virtual ~Onlooker() = default;
    /// The notice stays up while `step` runs.
    virtual void during(const QString& /*notice*/, const std::function<void()>& step) { step(); }
    /// The portal did not take a command: why, in words for the user. The act goes on without what waits on it.
    virtual void notTaken(const QString& /*why*/) {}
    /// The portal did not answer a question or send a file.
    virtual void unanswered(const QString& /*why*/) {}
    /// The tenderers that the upload left out, since they have no e-mail address.
    virtual void leftOut(const QStringList& /*codes*/) {}
};

/// The firm's account on the portal and the way to it. A reply counts only when the portal said 2xx and sent a
/// body; every exchange goes straight to the portal, never through a proxy, which would see the firm's identifier.
class Link {
public:
    Link(net::Http& http, Site site, Onlooker& onlooker);

    const Site& site() const { return site_; }
    Onlooker& onlooker() const { return onlooker_; }

    /// A command. False, and the onlooker told why, when the portal did not take it.
    bool send(const Request& request, const QString& notice = "Sending ");
    /// A question, and its answer when one came.
    std::optional<QByteArray> ask(const Request& request, const QString& notice = "Sending ");
    /// Fetches the address into the file, which appears only when it came whole and not empty: what was there
    /// stays otherwise, and a link of its name is replaced, never followed.
    bool fetch(const QString& address, const QString& file);

private:
    net::HttpAnswer exchange(const Request& request, const QString& notice);

    net::Http& http_;
    Site site_;
    Onlooker& onlooker_;
};

/// Sends the job or companion enquiry, when the companion register keeps both, and then the tender with every
/// tenderer that has an e-mail address; the others go to the onlooker.
void uploadTender(Link& link, const Database& db, const TenderEnquiry& enquiry);

/// The invitation to every tenderer, or to `one`, after the upload; the sent dates when the portal took it; then
/// the reminder a day later, whatever became of the invitation. True when the invitation was taken.
bool invite(Link& link, Database& db, const TenderEnquiry& enquiry, const std::optional<Text<10>>& one, Date today,
            const QDateTime& now);

/// A message typed by a user, to every tenderer or to `one`. True when the portal took it. Throws Failure when it
/// holds a character that the portal cannot read.
bool sendMessage(Link& link, const Database& db, const TenderEnquiry& enquiry, const std::optional<Text<10>>& one,
                 const QString& subject, const QString& message);

/// A new password on the portal for the tenderer.
bool resetPassword(Link& link, const Database& db, const TenderEnquiry& enquiry, const Text<10>& supplier);

/// Tells the portal of the supplier's new address; nothing is sent when it did not change.
void addressChanged(Link& link, const Text<10>& supplier, const Text<100>& was, const Text<100>& now);

/// Every tenderer's return, bid, status and the winner, as the portal holds them now, written on their rows.
/// Nothing when the portal did not answer.
std::optional<StatusApplied> readStatus(Link& link, Database& db, const TenderEnquiry& enquiry);

/// The acts that commit the firm and take only the selected tenderer and the enquiry.
enum class Decision { declareWinner, closeTender, reopenTender, reopenTenderer };

/// Sends the decision about `supplier`; the status is read after it, but for reopening one tenderer. Throws
/// Failure, sending nothing, when the consent does not bind the firm.
std::optional<StatusApplied> decide(Link& link, Database& db, const User& user, users::SignatoryConsent consent,
                                    const TenderEnquiry& enquiry, const Text<10>& supplier, Decision decision);

/// Takes the tender off the portal. The tender is sent first, so that the portal can take off what it may have
/// lost, and only then is `consent` asked; no consent sends nothing more, and one that does not bind the firm
/// throws Failure.
void takeOff(Link& link, Database& db, const User& user,
             const std::function<std::optional<users::SignatoryConsent>()>& consent, const TenderEnquiry& enquiry);

/// The enquiry cancelled and what the portal said of its tenderers afterwards.
struct Cancelled {
    std::optional<Stored<TenderEnquiry>> enquiry; ///< nothing when it had gone
    std::optional<StatusApplied> status;
};

/// Stores the cancellation (`when` is the date and time as the user reads them) and then tells the portal and reads
/// the status, whatever the portal made of it. Throws Failure, changing and sending nothing, when the consent does
/// not bind the firm.
Cancelled cancelTender(Link& link, Database& db, const User& user, users::SignatoryConsent consent,
                       const TenderEnquiry& enquiry, const Text<10>& supplier, const QString& when);

/// The name of the tenderer's bid file as the portal keeps it; nothing when it did not answer with one.
std::optional<QString> bidFileNameOf(Link& link, const TenderEnquiry& enquiry, const Text<10>& supplier);

/// What became of a bid file.
struct BidFile {
    enum class Outcome { unusableName, notFetched, saved } outcome;
    QString file;       ///< where it was saved
    bool opens = false; ///< of a kind that the desktop may open: it cannot run
};

/// Fetches the bid file of the received name under its last name into "Bid Files" in the user's temporary folder
/// (`tempDir`, ending in "/"), which is made his alone (0700), apart from the work files.
BidFile fetchBidFile(Link& link, const TenderEnquiry& enquiry, const QString& received, const QString& tempDir);

} // namespace borvantis::tenders::portal
