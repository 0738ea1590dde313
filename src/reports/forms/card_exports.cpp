#include "reports/forms/card_exports.h"

#include "common/context.h"
#include "common/forms/documents.h"
#include "platform/forms/messages.h"
#include "platform/values/failure.h"
#include "reports/layouts/spreadsheets.h"
#include "reports/rules/cards.h"

namespace borvantis::reports {
namespace {

/// The workbook written under a fresh name and opened on the desktop; false if either could not be done.
bool handedOver(Context& context, Card card, const std::vector<Stored<Narrative>>& carded)
{
    Progress progress(context, "Opening Excel...");
    const auto processing = [&progress](const QString& text) { progress.setText(text); };
    try {
        const QByteArray workbook =
            currentCardsSheet(context.db(), card, carded, context.today(), processing).workbook();
        return openWorkbook(context, workbook, card == Card::red ? "Current Red Cards" : "Current Yellow Cards")
            .has_value();
    } catch (const Failure&) {
        return false;
    }
}

void exportCards(Context& context, Card card)
{
    const auto carded = currentCards(context.db(), card, context.today());
    if (carded.empty()) {
        warn(context, "Sorry No Narratives found matching your criteria.", "No Data to Report On");
        return;
    }
    if (!handedOver(context, card, carded)) {
        // Said as every other export says it, and the menu stays for another try.
        warn(context, "Unable to load Excel", "Problem");
        return;
    }
    warn(context, "Done", "Done");
}

} // namespace

void exportRedCards(Context& context)
{
    exportCards(context, Card::red);
}

void exportYellowCards(Context& context)
{
    exportCards(context, Card::yellow);
}

} // namespace borvantis::reports
