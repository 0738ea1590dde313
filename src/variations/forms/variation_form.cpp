/*
 * Shows one screen for adding or editing a variation, and gives back the row that the rules
 * stored. The controls work on the form's own copy of the variation, which reaches the rules only
 * when the user saves. The row as first loaded is kept beside that copy, so that an edit can be
 * compared with it. Both entry functions look up the type, prepare the starting row and the mode,
 * and then ask the form.
 */
#include "common/context.h"
#include "common/forms/documents.h"
#include "common/forms/user_choices.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "variations/forms/approval_question.h"
#include "variations/forms/choice_lists.h"
#include "variations/forms/variation_forms.h"
#include "variations/rules/variations.h"

namespace borvantis::variations {

namespace {

constexpr int workscopeLines = 25;
constexpr const char* money = "999,999,999.99";

/// Costs are entered simply, so the original estimate is never typed, but for the retention of a final account.
constexpr bool simplifyCosts = true;

// An add sets `adding` alone. The other two are worked out by editVariation, from the signature on
// the row and the flag of its type.
struct Mode {
    bool adding = false;
    bool approved = false;
    bool finalAccount = false;
};

/// Adding and editing a variation: one screen, which editing locks in part.
class VariationForm : public FormFor<Stored<Variation>> {
public:
    /// In an add, `start` is the new variation, which nothing has stored yet.
    VariationForm(Context& context, const VariationType& type, const Stored<Variation>& start, Mode mode,
                  const Stored<Contract>& contract = {})
        : FormFor(context, mode.adding ? "AddVariation" : "EditVariation", captionOf(type, mode)),
          context_(context),
          mode_(mode),
          contract_(contract),
          loaded_(start),
          variation(start)
    {
        edits(variation);
        const Database& db = context.db();
        // The drop-downs are declared with empty lists and get their choices here, where the
        // database is at hand.
        cause.setChoices(causeChoices(db));
        status.setChoices(statusChoices(variationStatuses()));
        originator.setChoices(userChoices(db));
        // The limit is tested on leaving the workscope, against the form's own copy of the text.
        // The comments have no such limit.
        workscope.spellChecked().onLeave([this] { return maxLines(*this, variation.workscope.str(), workscopeLines); });
        comments.spellChecked();
        lockWhatIsFixed();

        layOut(Column{
            Row{
                Fields{serialNo, Row{prefix, identNo}, initiated, cause, status, description, originator},
                Fields{reportedCost, reportedDate, agreedDate, sellCost, sellDate, originalEstimate, startWorks,
                       completeWorks},
            },
            Row{Column{workscope}, Column{comments}},
            Fields{Row{approvedBy, approvedDate}},
            Buttons{save, quit},
        });
        (mode.adding ? static_cast<Control&>(serialNo) : description).focus();
    }

private:
    // Static, because the base class needs the caption before any member of this form exists. A
    // final account whose type is described as "CLOSING" gives "Edit CLOSING (Final Account)".
    static QString captionOf(const VariationType& type, Mode mode)
    {
        return (mode.adding ? "Add " : "Edit ") + type.descrip.trimmed() +
               (mode.finalAccount ? " (Final Account)" : "");
    }

    // The order matters, as later steps override earlier ones. An approval disables the originator
    // that an edit has just enabled, and a final account enables the original estimate that
    // `simplifyCosts` has just disabled.
    void lockWhatIsFixed()
    {
        if (!mode_.adding) {
            for (TextField* number : {&serialNo, &identNo})
                number->setReadOnly().setBold();
        }
        // In an add, only a user who may sign for costs can change the originator. In an edit the
        // field is open to others too, until an approval locks it.
        originator.setEnabled(mode_.adding ? maySignForCosts(context_.user) : true);
        originalEstimate.setEnabled(!simplifyCosts);
        // The description, the sell cost and the comments are among the fields that an approval
        // leaves open.
        if (mode_.approved) {
            for (Field* locked : std::initializer_list<Field*>{&initiated, &cause, &status, &originator, &reportedCost})
                locked->setEnabled(false);
            workscope.setReadOnly();
        }
        if (mode_.finalAccount) {
            startWorks.setEnabled(false);
            completeWorks.setEnabled(false);
            // For a final account `origCost` holds the retention, so the same control is
            // relabelled instead of a second one being added.
            originalEstimate.setLabel("Retention Held");
            originalEstimate.setEnabled(true);
        }
    }

    // If a rule throws, finish is not reached, so the form gives back only a row that the rules
    // returned.
    void store()
    {
        Database& db = context_.db();
        if (mode_.adding) {
            finish(raiseVariation(db, contract_, variation, context_.user, context_.today()));
        } else {
            // The question is asked only if the edit would cost the variation its signature. If
            // the user declines, nothing is saved.
            if (!withdrawsSignature(db, loaded_, variation) ||
                confirm(approvalWithdrawnQuestion("Variation", loaded_), approvalWithdrawnTitle,
                        MessageIcon::exclamation, Answer::no))
                finish(saveVariation(db, loaded_, variation, context_.user));
        }
    }

    void leave()
    {
        // Spaces alone in the workscope do not count as typed text. Only an add asks before
        // closing; an edit closes at once.
        const bool typed = !variation.descrip.isBlank() || !variation.workscope.str().trimmed().isEmpty();
        if (mode_.adding && typed &&
            !confirm("You will lose anything you have typed - are you sure you want to exit?", "Are You Sure",
                     MessageIcon::exclamation))
            return;
        close();
    }

    Context& context_;
    // Constant, so what is locked does not shift while the user types.
    const Mode mode_;
    // Read only when an add is stored. An edit leaves it at its empty default.
    const Stored<Contract> contract_;
    // What the user started from. The save needs it to tell the user's own changes from those made
    // by others meanwhile, so typing must never reach it.
    const Stored<Variation> loaded_;
    // Must stay declared above the controls: members are built in the order of declaration, and
    // the controls are built from its fields.
    Variation variation;

    TextField serialNo{"Serial No.", variation.serialNo, upperCase};
    Shown prefix{"Prefix", variation.prefix, boldText | centredText, 3};
    TextField identNo{"Ident. No.", variation.identNo, upperCase};
    DateField initiated{"Initiated Date", variation.initiated};
    DropDown cause{"Cause", variation.cause, {}, upperCase};
    DropDown status{"Status", variation.vStatus, {}, upperCase};
    TextField description{"Description", variation.descrip, upperCase};
    DropDown originator{"Originator", variation.originator, {}, upperCase};
    AmountField reportedCost{"Reported Cost", variation.reptCost, money};
    DateField reportedDate{"Reported Date", variation.reptDate};
    DateField agreedDate{"Cost Agreed Date", variation.agreeDate};
    AmountField sellCost{"Sell Cost", variation.suppCost, money};
    DateField sellDate{"Sell Cost Date", variation.suppDate};
    AmountField originalEstimate{"Original Estimate", variation.origCost, money};
    DateField startWorks{"Start Works", variation.startDt};
    DateField completeWorks{"Complete Works", variation.endDt};
    MemoField workscope{"Workscope", variation.workscope, plainStyle, 8};
    MemoField comments{"Comments", variation.comments, plainStyle, 8};
    Shown approvedBy{"Approved By", variation.approvedBy, plainStyle, 10};
    Shown approvedDate{"Approved Date", variation.approvedDt, plainStyle, 10};
    SaveButton save{"Save  & Return", [this] { store(); }, 'S'};
    QuitButton quit{[this] { leave(); }};
};

// A variation whose type is not in the table can still be opened: the result then holds just the
// code, with defaults in the other fields.
VariationType typeNamed(const Database& db, const Text<3>& code)
{
    auto type = db[BVTVTYP].by(tags::BVTVTYP1).find(code);
    return type ? VariationType(*type) : VariationType{.code = code};
}

} // namespace

std::optional<Stored<Variation>> addVariation(Context& context, const Stored<Contract>& contract, const Text<3>& type)
{
    const Database& db = context.db();
    const VariationType typeRow = typeNamed(db, type);
    Stored<Variation> start;
    start.row() = newVariation(db, contract, type, context.user, context.today());
    return VariationForm(context, typeRow, start, {.adding = true}, contract).ask();
}

std::optional<Stored<Variation>> editVariation(Context& context, const Stored<Variation>& shown)
{
    const VariationType typeRow = typeNamed(context.db(), shown.vType);
    return VariationForm(context, typeRow, shown, {.approved = isApproved(shown), .finalAccount = typeRow.flag}).ask();
}

} // namespace borvantis::variations
