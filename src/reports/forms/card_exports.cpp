#include "reports/forms/card_exports.h"

#include "common/context.h"
#include "common/forms/documents.h"
#include "platform/forms/messages.h"
#include "reports/layouts/spreadsheets.h"
#include "reports/rules/cards.h"

namespace borvantis::reports {
namespace {

void exportCards(Context& context, Card card)
{
    const auto carded = currentCards(context.db(), card, context.today());
    if (carded.empty()) {
        warn(context, "Sorry No Narratives found matching your criteria.", "No Data to Report On");
        return;
    }
    {
        Progress progress(context, "Opening Excel...");
        const auto processing = [&progress](const QString& text) { progress.setText(text); };
        showSheet(context, currentCardsSheet(context.db(), card, carded, context.today(), processing),
                  card == Card::red ? "Current Red Cards" : "Current Yellow Cards");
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
