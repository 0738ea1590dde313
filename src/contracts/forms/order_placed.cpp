/*
 * Sends the mail about a new order and places its risk assessment form. The mail takes its
 * recipients and text from the alert rules and carries a temporary XML file, which is removed
 * afterwards. Adding and opening the form share placeForm, which reports a problem and returns the
 * document if there is one.
 */
#include "contracts/forms/order_placed.h"

#include "common/context.h"
#include "common/forms/documents.h"
#include "contracts/rules/om_alert.h"
#include "contracts/rules/risk_assessment.h"
#include "platform/forms/messages.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"
#include "tables/database.h"

#include <QFile>

namespace borvantis::contracts {

namespace {

/// The blank form that every order gets a copy of.
QByteArray blankRiskForm()
{
    return os::readFile(":/forms/RAMS.doc");
}

std::optional<QString> placeForm(Context& context, const Contract& contract, bool adding)
{
    const RiskFormPlacing placed = placeRiskAssessment(context.db(), contract, context.today(), blankRiskForm());
    // The places searched are added to the message only when the form is being added; on opening,
    // the problem alone is shown.
    if (!placed.problem.isEmpty())
        warn(context, placed.searched.isEmpty() || !adding ? placed.problem : placed.problem + '\n' + placed.searched);
    return placed.document;
}

} // namespace

void sendOmAlert(Context& context, const Contract& contract)
{
    const Database& db = context.db();
    const QString recipients = omAlertRecipients(db);
    if (recipients.isEmpty())
        return;
    const QString file = context.places.tempDir + "CONTRACT.XML";
    QString attached;
    try {
        os::replaceFile(file, omAlertXml(db, contract));
        // Set only after the write has succeeded. After a failure it stays empty, which both sends
        // the mail without the file and skips the removal.
        attached = file;
    } catch (const Failure& failure) {
        warn(context,
             "The order's details could not be written to a file, so the mail goes without them.\n" + failure.text());
    }
    quickEmail(context, recipients, omAlertMessage(db, contract), attached);
    if (!attached.isEmpty())
        QFile::remove(attached);
}

void addRiskAssessment(Context& context, const Contract& contract)
{
    placeForm(context, contract, true);
}

void openRiskAssessment(Context& context, const Contract& contract)
{
    // A reported problem does not prevent the opening by itself; only a missing document does.
    if (const auto document = placeForm(context, contract, false))
        browser(context, *document);
}

} // namespace borvantis::contracts
