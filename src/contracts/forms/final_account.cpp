/*
 * Settles a contract's final account and previews the agreement. The account is held as a
 * variation row: it is opened or made first, then edited in the dialog unless it is already signed
 * off, then read again and laid out. The dialog works on a Settlement built from the contract and
 * that row, and only its print button hands the result to settle(), so closing the dialog leaves
 * what was typed unsaved.
 */
#include "contracts/forms/final_account.h"

#include "common/context.h"
#include "common/forms/print_output.h"
#include "contracts/layouts/variation_documents.h"
#include "contracts/rules/final_account.h"
#include "platform/forms/kit.h"
#include "tables/database.h"

namespace borvantis::contracts {

namespace {

constexpr const char* money = "999,999,999.99";

class EditFinalAccount : public FormFor<Stored<Variation>> {
public:
    EditFinalAccount(Context& context, const Contract& contract, const Stored<Variation>& shown)
        : FormFor(context, "EditFinalAccountAgreement", "Final Account Agrement"),
          context_(context),
          shown_(shown),
          agreed(settlementOf(contract, shown)),
          finalValue_(agreed.finalValue())
    {
        finalValueBox.onChange([this] { agreed.agreeFinalValue(finalValue_); });
        layOut(Column{
            Fields{letValue, approvedVariations, approvedTotal, adjustment, Row{finalValueBox, approvedTotalButton},
                   Row{retentionBox, retentionShare}, net},
            Buttons{print, close},
        });
        print.focus();
    }

private:
    // Fills the box with the approved total and tells the settlement too, just as the box's change
    // handler does for a typed value. Without the second step the net amount would still rest on
    // the earlier final value.
    void useApprovedTotal()
    {
        finalValue_ = agreed.approvedTotal();
        agreed.agreeFinalValue(finalValue_);
    }

    Context& context_;
    const Stored<Variation> shown_;
    // Must stay above finalValue_ and the boxes: members are initialised in the order of
    // declaration, and those below read from it or bind to its fields.
    Settlement agreed;
    Decimal finalValue_;

    Shown letValue{"Let Value", agreed.letValue};
    Shown approvedVariations{"Approved Variations", agreed.approvedVariations};
    // Totals given as a function are asked of `agreed` again, so they can follow the final value
    // and the retention as these are changed.
    Shown approvedTotal{"Approved Total", [this] { return agreed.approvedTotal(); }, boldText};
    Shown adjustment{"Account Adjustment", agreed.adjustment};
    AmountField finalValueBox{"Final Value", finalValue_, money, boldText | redText};
    Button approvedTotalButton{"Approved Total", [this] { useApprovedTotal(); }};
    AmountField retentionBox{"Less Retention", agreed.retention, money};
    Shown retentionShare{"Retention %", [this] { return agreed.retentionText(); }, noLabel, 9};
    Shown net{"Net Final Account", [this] { return agreed.net(); }, boldText};
    SaveButton print{"Print Final Account Agreement",
                     [this] { finish(settle(context_.db(), shown_, agreed, context_.today())); }};
    QuitButton close{{}, "Close"};
};

} // namespace

void finalAccountAgreement(Context& context, const Contract& contract)
{
    Database& db = context.db();
    const auto type = finalAccountType(db);
    if (!type)
        return;
    auto settlement = openFinalAccount(db, contract, *type, context.user, context.today());
    if (!isSignedOff(settlement)) {
        const auto settled = EditFinalAccount(context, contract, settlement).ask();
        if (!settled)
            return;
        settlement = *settled;
    }
    // The agreement is laid out from the stored row, not from the dialog's copy. A row that has
    // gone since is reported, and nothing is shown.
    const auto fresh = db.reread(settlement);
    if (!fresh) {
        warn(context, "Something is awry", {});
        return;
    }
    // The arguments choose the overload that lays out the document, not the function around this
    // line.
    const print::Document agreement = contracts::finalAccountAgreement({db, contract, context.today()}, *fresh);
    printTo(context, {.output = PrintOutput::preview}, [&agreement](int) { return agreement; });
}

} // namespace borvantis::contracts
