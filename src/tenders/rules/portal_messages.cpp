/*
 * Composes the mails to tenderers as plain text. messageSources does the table reading and gathers
 * everything into one struct; invitation and handWritten then only join strings from it, so one
 * set of sources can serve several texts. Both end their lines in CR LF and share the signature,
 * and the conversion to the portal's code page is left to the caller.
 */
#include "tenders/rules/portal_messages.h"

#include "common/companions.h"
#include "common/dates.h"
#include "common/lookups.h"
#include "common/row_or_blank.h"
#include "common/text_functions.h"
#include "tables/database.h"
#include "tables/parameters.h"
#include "tables/project.h"
#include "tables/users.h"

namespace borvantis::tenders::portal {
namespace {

constexpr const char* crlf = "\r\n";

// The first line end closes the current line, so 2 leaves one blank line below it and 3 leaves
// two.
QString lineEnds(int count)
{
    return QString(crlf).repeated(count);
}

// Ends with three line ends of its own, so whatever a caller appends starts after two blank lines
// without adding any.
QString signature(const MessageSources& sources)
{
    return sources.raiserName + " - " + sources.position + crlf + "DDI Tel.: " + sources.telNo +
           " Mobile: " + sources.mobile + crlf + "Web: " + sources.web + " Email: " + sources.email + lineEnds(3);
}

/// Typed text ends its lines as the mail does.
QString withMailLineEnds(QString text)
{
    // CR LF is first reduced to LF: "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    // Replacing LF alone would double the CR of lines that already had one.
    return text.replace("\r\n", "\n").replace('\n', crlf);
}

} // namespace

MessageSources messageSources(const Database& db, const TenderEnquiry& enquiry)
{
    // An unknown raiser yields a blank row instead of an error, so the message can still be
    // composed, with blanks in the signature.
    const UserRecord raiser = rowOrBlank(db[BVTUSER].by(tags::BVTUSER1), enquiry.raisedBy);
    const auto project = db[BVTPJ].by(tags::BVTPJ).first();
    QString base = getNotesByRef(db, parameter::portal);
    // The address ends a line of the invitation, so its trailing blanks are cut; blanks in front
    // of it are kept.
    while (base.endsWith(' '))
        base.chop(1);
    return {.enquiry = enquiry,
            .jobDescrip = getJobDescripByRefNo(db, enquiry.type, enquiry.projectNo),
            .costDesc = getCostCodeDesc(db, enquiry.costCode).padded(),
            .portalAddress = base,
            .raiserName = fullName(raiser.title.str(), raiser.forename.str(), raiser.surname.str()),
            .position = raiser.position.padded(),
            .telNo = raiser.telNo.padded(),
            .mobile = raiser.mobile.padded(),
            .web = raiser.web.padded(),
            .email = raiser.email.padded(),
            .projectAddress = project ? memoTrim(project->address.str()) : QString()};
}

QString invitation(const MessageSources& sources, bool reminder, const std::optional<Text<10>>& tenderer)
{
    const TenderEnquiry& enquiry = sources.enquiry;
    // One tenderer's code goes in without its padding, so "AB12" stored in ten places reads
    // "AB12". The placeholder must keep its exact spelling, because the portal looks for it when
    // it mails everyone.
    const QString userId = tenderer ? tenderer->trimmed() : QString("%%UserID%%");
    QString text = lineEnds(2);
    text += QString(reminder ? "RE : Reminder " : "RE :") + sources.jobDescrip + lineEnds(2);
    text += ' ' + enquiry.descrip.padded() + lineEnds(2);
    text += QString("Dear Sirs") + lineEnds(2);
    text += reminder ? "We would like to remind you that we are tendering for the above contract, and would be "
                       "pleased to receive your quotation for"
                     : "We are tendering for the above contract, and would be pleased to receive your quotation for";
    text += crlf;
    text += QString("the works named below:") + lineEnds(2);
    text += enquiry.costCode.padded() + " : " + sources.costDesc + lineEnds(2);
    // The workscope is typed text and may hold bare LFs, so it is the one part of the invitation
    // whose line ends are converted.
    text += withMailLineEnds(enquiry.workscope.str()) + lineEnds(2);
    text +=
        QString("Your offer is to be in accordance with the documents listed in the subcontractor enquiry matrix,") +
        crlf;
    text += "all of which will be available via our Zelvaport website at " + sources.portalAddress + lineEnds(2);
    text += "Your User ID is " + userId + " . If this is your first time of use, or if you do not know your password," +
            crlf;
    text += QString("go to the website, enter your User Id and click on the 'Forgotten Password' button - you will "
                    "receive an ") +
            crlf;
    // The reminder has a blank line before the next paragraph; the invitation runs straight on.
    text += QString("email with a random password in it.") + lineEnds(reminder ? 2 : 1);
    text += QString("Your offer must be broken down against each separate specification/bill item, if the individual") +
            crlf;
    text +=
        QString("item does not attract a cost please mark it as included. It should also include all labour,") + crlf;
    text += QString("plant and fuel, materials, task lighting, loading, unloading, lifting, hoisting and removal of "
                    "rubbish") +
            crlf;
    text += QString("unless advised otherwise.") + lineEnds(2);
    text += QString("The project site may be inspected by prior arrangement only. Orbeckle will not accept any claims "
                    "for") +
            crlf;
    text += QString("lack of knowledge of the site if you decide not to visit. We will advise you of the time and date "
                    "of the visit shortly.") +
            lineEnds(2);
    text += "Your offer is required no later than " + enquiry.reqTime.padded() + " on " + dToL(enquiry.reqDate) +
            " and must be uploaded" + crlf;
    text += QString("to the Zelvaport website by then, otherwise it will not be considered as the Zelvaport will close "
                    "this tender.") +
            lineEnds(2);
    text += QString("Yours faithfully") + lineEnds(2);
    text += signature(sources);
    // The three columns run together with no separator, so their full widths are what keeps them
    // apart: a three-character code is followed by seven blanks before the project number.
    // Trimming them would shift what follows.
    text += enquiry.type.padded() + enquiry.code.padded() + enquiry.projectNo.padded();
    // A reminder stops after this reference line; the invitation goes on with two blank lines and
    // the project address.
    if (reminder)
        return text + crlf;
    return text + lineEnds(3) + sources.projectAddress;
}

// Carries neither the user ID nor the reference line of the invitation, so the same text serves
// one tenderer or all. The project address follows directly because the signature brings its own
// blank lines.
QString handWritten(const MessageSources& sources, const QString& subject, const QString& message)
{
    return subject + lineEnds(2) + "RE :" + sources.jobDescrip + ' ' + sources.enquiry.descrip.padded() + lineEnds(2) +
           withMailLineEnds(message) + lineEnds(2) + "Yours faithfully" + lineEnds(2) + signature(sources) +
           sources.projectAddress;
}

} // namespace borvantis::tenders::portal
