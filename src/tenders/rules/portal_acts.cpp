/*
 * Turns each act into portal requests, sends them in order and writes to the tables what their
 * answers allow. Requests are built elsewhere and go out through Link, which shows a notice during
 * the wait and judges the reply. A refused or unanswered request is told to the onlooker and comes
 * back as false or nothing, whereas a consent that does not bind the firm is thrown, before the
 * act's own command is sent. The status is read back by the same routine whether it is asked for
 * alone or after a decision or cancellation.
 */
#include "tenders/rules/portal_acts.h"

#include "platform/os/paths.h"
#include "platform/values/code_page.h"
#include "tables/database.h"
#include "tenders/rules/bid_files.h"
#include "tenders/rules/portal_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace borvantis::tenders::portal {
namespace {

/// What went wrong, in words for the user. The request itself is never shown: it carries the firm's identifier.
QString failureText(const net::HttpAnswer& answer)
{
    // The order matters: a transport error is told in its own words, then a status outside 2xx, so
    // a 404 without error text gives "status 404". The last sentence is left for a 2xx reply with
    // nothing in it.
    if (!answer.error.isEmpty())
        return answer.error;
    if (answer.status < 200 || answer.status >= 300)
        return QString("The Zelvaport server answered with the status %1.").arg(answer.status);
    return "The Zelvaport server sent an empty answer.";
}

/// Without an address the page's name alone would be taken for a server, and the user told that it cannot be found.
net::HttpAnswer unaddressed()
{
    return {.error = "The address of the Zelvaport server has not been set in the project details."};
}

const net::HttpOptions direct{.direct = true};

// Shared by commands and questions. The body's words are not looked at here, so a reply that must
// have a certain form is checked by whoever parses it.
bool taken(const net::HttpAnswer& answer)
{
    return answer.succeeded() && !answer.body.isEmpty();
}

// Extras::message must already be in the code page, so texts pass through here before they reach
// command().
QByteArray bytesOf(const QString& text)
{
    return QByteArray::fromStdString(toCodePage(text));
}

// The switch has no default, so that a compiler can warn when a Decision is added without its
// Command; the throw is reached only by a value outside the enumeration.
Command commandOf(Decision decision)
{
    switch (decision) {
    case Decision::declareWinner: return Command::declareWinner;
    case Decision::closeTender: return Command::closeTender;
    case Decision::reopenTender: return Command::reopenTender;
    case Decision::reopenTenderer: return Command::reopenTenderer;
    }
    throw std::logic_error("An unknown decision on a tender");
}

} // namespace

Link::Link(net::Http& http, Site site, Onlooker& onlooker) : http_(http), site_(std::move(site)), onlooker_(onlooker) {}

// The answer is filled in by the step, so an onlooker that overrides during() must run the step
// before it returns; otherwise an empty answer would be judged here.
net::HttpAnswer Link::exchange(const Request& request, const QString& notice)
{
    if (site_.base.trimmed().isEmpty())
        return unaddressed();
    net::HttpAnswer answer;
    onlooker_.during(notice, [&] { answer = http_.post(site_.base + request.page, request.fields, direct); });
    return answer;
}

bool Link::send(const Request& request, const QString& notice)
{
    const net::HttpAnswer answer = exchange(request, notice);
    if (taken(answer))
        return true;
    onlooker_.notTaken(failureText(answer));
    return false;
}

std::optional<QByteArray> Link::ask(const Request& request, const QString& notice)
{
    const net::HttpAnswer answer = exchange(request, notice);
    if (taken(answer))
        return answer.body;
    onlooker_.unanswered(failureText(answer));
    return std::nullopt;
}

bool Link::fetch(const QString& address, const QString& file)
{
    // Fetched beside its final name, so that a failure or an empty answer never takes the place of an earlier copy.
    const QString draft = QFileInfo(file).dir().filePath(".fetching-" + QUuid::createUuid().toString(QUuid::Id128));
    // Starting from the unaddressed answer lets a blank base skip the download and still take the
    // common failure path below.
    net::HttpAnswer answer = unaddressed();
    if (!site_.base.trimmed().isEmpty())
        onlooker_.during("Fetching " + QFileInfo(file).fileName(),
                         [&] { answer = http_.download(address, draft, {}, direct); });
    // The size is taken from the draft on disk, since that is where the download goes; a missing
    // draft counts as size 0.
    if (answer.succeeded() && QFileInfo(draft).size() > 0) {
        // If the draft cannot be put in place, it is removed before the exception travels on, so
        // that no stray ".fetching-" file stays in the folder.
        try {
            os::settlePrivateFile(draft, file);
        } catch (...) {
            QFile::remove(draft);
            throw;
        }
        return true;
    }
    // Removing a draft that was never created does nothing, so this serves every failure alike.
    QFile::remove(draft);
    if (answer.succeeded())
        answer.body.clear();
    onlooker_.unanswered(failureText(answer));
    return false;
}

// Neither result of the sends is passed on: the tender goes out even when the project was refused,
// and callers carry on after either refusal, which only the onlooker hears of.
void uploadTender(Link& link, const Database& db, const TenderEnquiry& enquiry)
{
    const QString whole = "Sending Full Enquiry - Just in case...";
    std::optional<Request> project;
    // Said while the companion's register is looked in too, and so also when it keeps no such project.
    link.onlooker().during(whole, [&] { project = addNewProject(db, link.site(), enquiry); });
    if (project)
        link.send(*project, whole);
    const TenderUpload tender = addNewTender(db, link.site(), enquiry);
    link.send(tender.request, "Sending Current Tenderers, again just in case...");
    if (!tender.withoutEmail.isEmpty())
        link.onlooker().leftOut(tender.withoutEmail);
}

bool invite(Link& link, Database& db, const TenderEnquiry& enquiry, const std::optional<Text<10>>& one, Date today,
            const QDateTime& now)
{
    uploadTender(link, db, enquiry);
    // No single tenderer means everyone; the supplier field then goes blank and the "Tenderers"
    // commands are chosen in place of the "Tenderer" ones.
    const bool everyone = !one;
    const Extras extras{.supplier = one.value_or(Text<10>()), .now = now};
    const auto sources = messageSources(db, enquiry);
    // The sources are read once and serve both texts, but each text is composed anew because the
    // invitation and the reminder differ in wording and command.
    const auto message = [&](Command which, bool reminder) {
        Extras with = extras;
        with.message = bytesOf(invitation(sources, reminder, one));
        return command(db, link.site(), enquiry, which, with);
    };
    // Optional only because it is filled inside the step; it is dereferenced below, so compose
    // must have run by then.
    std::optional<Request> invited;
    const auto compose = [&] { invited = message(everyone ? Command::emailTenderers : Command::emailTenderer, false); };
    if (everyone)
        link.onlooker().during("Sending Messages...", compose);
    else
        compose();
    const bool taken = link.send(*invited, everyone ? "Sending Invitations" : "Sending ");
    // Stamped after the reply and not before, so that a refused invitation leaves the sent dates
    // as they were.
    if (taken)
        stampSent(db, enquiry.code, today, one);
    // The reminder goes a day later whatever became of the invitation, as it always has.
    link.send(message(everyone ? Command::remindTenderers : Command::remindTenderer, true),
              everyone ? "Sending Reminders" : "Sending ");
    return taken;
}

bool sendMessage(Link& link, const Database& db, const TenderEnquiry& enquiry, const std::optional<Text<10>>& one,
                 const QString& subject, const QString& message)
{
    const QString text = handWritten(messageSources(db, enquiry), subject, message);
    return link.send(command(db, link.site(), enquiry, one ? Command::emailTenderer : Command::emailTenderers,
                             {.supplier = one.value_or(Text<10>()), .message = bytesOf(text)}));
}

bool resetPassword(Link& link, const Database& db, const TenderEnquiry& enquiry, const Text<10>& supplier)
{
    return link.send(command(db, link.site(), enquiry, Command::resetPassword, {.supplier = supplier}));
}

void addressChanged(Link& link, const Text<10>& supplier, const Text<100>& was, const Text<100>& now)
{
    if (now != was)
        link.send(changeEmailAddress(link.site(), supplier, was, now));
}

// Two failures stay apart: nothing when no answer came, and a StatusApplied with `read` false when
// an answer came that was no status list.
std::optional<StatusApplied> readStatus(Link& link, Database& db, const TenderEnquiry& enquiry)
{
    const auto answer = link.ask(statusRequest(link.site(), enquiry));
    if (!answer)
        return std::nullopt;
    return applyStatus(db, enquiry.code, *answer);
}

std::optional<StatusApplied> decide(Link& link, Database& db, const User& user, users::SignatoryConsent consent,
                                    const TenderEnquiry& enquiry, const Text<10>& supplier, Decision decision)
{
    // Must stay ahead of the send: it throws when the consent does not bind the firm, and a
    // command once sent cannot be called back from here.
    users::signatoryAsNow(db, user, consent);
    link.send(command(db, link.site(), enquiry, commandOf(decision), {.supplier = supplier}));
    // Nothing is returned here even when the portal took the command, so callers cannot take an
    // empty result as a failure for this decision.
    if (decision == Decision::reopenTenderer)
        return std::nullopt;
    // Read even after a refused command, so the rows show what the portal holds and not what was
    // asked of it.
    return readStatus(link, db, enquiry);
}

void takeOff(Link& link, Database& db, const User& user,
             const std::function<std::optional<users::SignatoryConsent>()>& consent, const TenderEnquiry& enquiry)
{
    // The tender is sent first, so that the portal can take off what it may have lost.
    uploadTender(link, db, enquiry);
    // Consent is asked for through a callback because it must come after the upload; declining
    // leaves the tender uploaded and still on the portal.
    const auto given = consent();
    if (!given)
        return;
    users::signatoryAsNow(db, user, *given);
    link.send(command(db, link.site(), enquiry, Command::removeTenderEnquiry));
}

Cancelled cancelTender(Link& link, Database& db, const User& user, users::SignatoryConsent consent,
                       const TenderEnquiry& enquiry, const Text<10>& supplier, const QString& when)
{
    // Stored before the portal is asked: the firm has cancelled it whatever the portal says.
    Cancelled cancelled{.enquiry = cancelEnquiry(db, enquiry.code, user, consent, when, link.site().whoBy)};
    // No separate signatory check is needed: cancelEnquiry makes it and throws before this line.
    // The command goes out even when the stored enquiry had gone, since it is built from the one
    // passed in.
    link.send(command(db, link.site(), enquiry, Command::cancelTender, {.supplier = supplier}));
    cancelled.status = readStatus(link, db, enquiry);
    return cancelled;
}

std::optional<QString> bidFileNameOf(Link& link, const TenderEnquiry& enquiry, const Text<10>& supplier)
{
    const auto answer = link.ask(bidNameRequest(link.site(), enquiry, supplier));
    return answer ? bidFileName(*answer) : std::nullopt;
}

BidFile fetchBidFile(Link& link, const TenderEnquiry& enquiry, const QString& received, const QString& tempDir)
{
    // Both are worked out from the received name before any folder is made, so an unusable name
    // touches neither the disk nor the portal.
    const auto name = localBidName(received);
    const auto address = bidFileAddress(link.site(), enquiry, received);
    if (!name || !address)
        return {.outcome = BidFile::Outcome::unusableName};
    // The parts are joined without adding a separator, so tempDir must end in "/": "/tmp/u/" gives
    // "/tmp/u/Bid Files/".
    const QString file = os::makePrivateFolder(tempDir + "Bid Files/") + *name;
    // The path is returned on failure too, though nothing new was saved there; an earlier copy may
    // still stand under it.
    if (!link.fetch(*address, file))
        return {.outcome = BidFile::Outcome::notFetched, .file = file};
    return {.outcome = BidFile::Outcome::saved, .file = file, .opens = opensOnDesktop(*name)};
}

} // namespace borvantis::tenders::portal
