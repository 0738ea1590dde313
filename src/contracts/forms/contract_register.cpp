/*
 * Puts the contract register together and runs it. The constructor sets up the lists, then the
 * rules of the buttons and boxes, then the layout, and finally selects a contract. Most rules for
 * visibility, enabling and ink are lambdas that read the current page, contract and type, so they
 * follow the form's state instead of being set at each change.
 */
#include "contracts/forms/contract_register_form.h"

#include "common/colours.h"
#include "contracts/rules/deleting.h"
#include "contracts/rules/register_entries.h"
#include "database/rules/defaults.h"

namespace borvantis::contracts {

namespace {

QColor marginInk(Decimal margin)
{
    // Zero counts as no loss and is blue; -0.01 is already red.
    return margin < 0 ? ink::red : ink::blue;
}

} // namespace

// db_ must be declared before companionsHeld_, since members are built in the order of their
// declaration and the hold is taken through db_. The hold lasts as long as the form.
ContractRegister::ContractRegister(Context& context)
    : Form(context, "Contracts", "Contracts & Purchase Orders"),
      context_(context),
      db_(context.db()),
      companionsHeld_(db_.holdCompanions()),
      contracts_("Contract List"),
      variations_("Variation List"),
      payments_("Payment List")
{
    fillScreen();
    setUpContracts();
    setUpVariations();
    setUpPayments();
    setUpButtons();
    wireBoxes();
    // The lists want the room; the comments beside them are short.
    for (MemoField* box : {&variationComments, &paymentComments})
        box->keepsToWidth(32);
    // A view-only session skips merging the built-in appendix into the database.
    if (!context.viewOnly)
        mergeBuiltInAppendix(db_, database::builtInAppendix());

    // The order must match PageNo, because pages.current() is compared with those numbers:
    // "Variations" is third and so has index 2, variationsPage. Moving a page here without
    // changing the enum would show the wrong buttons.
    pages.of({
        {"Workscope", workscope},
        {"Comments", comments},
        {"Variations", Row{Column{variations_, variationDescription},
                           Column{variationComments, Buttons{printVariation, printVariationLog}}}},
        {"Payments", Row{payments_, Column{paymentComments, Buttons{printCertificate, printPaymentLog}}}},
        {"Health and Safety Assessment", Row{Column{safetyNote}, Fields{safetyRating, safetyDate, safetyRatedBy}}},
    });
    // The contract list and the lists of the pages share what height the window has to give.
    pages.onChange([this] { onPageTurned(); });
    layOut(Column{
        contracts_,
        Fields{
            Row{jobLine, firstButton, findButton, lastButton},
            supplierLine,
            Row{firstApproval, firstDate, secondApproval, secondDate, Stretch{}},
        },
        pages,
        // What acts on the page in front, and then on the contract.
        Row{approveContract, contractMargin, addVariation_, editVariation_, deleteVariation_, approveVariation,
            variationMargin, addPayment_, editPayment_, deletePayment_, approvePayment, Stretch{}, sendToOm},
        Buttons{addContract, editContract, deleteContract_, appendix, printContract, advanced, finalAccount, Stretch{},
                close},
    });
    // Sorted before moving, so that the form opens on the last row by order number and not by some
    // other order.
    contracts_.sortBy(byOrderNo_);
    contracts_.last();
    contracts_.focus();
}

void ContractRegister::setUpButtons()
{
    // Makes a test for one page. The inner lambda copies page, as it is called long after on has
    // returned.
    const auto on = [this](int page) { return [this, page] { return pages.current() == page; }; };
    // True for "Workscope" and "Comments", indexes 0 and 1. On the health and safety page, index
    // 4, none of the three groups of buttons below is visible.
    const auto onFront = [this] { return pages.current() <= commentsPage; };
    for (Control* control : std::initializer_list<Control*>{&approveContract, &contractMargin})
        control->visibleWhen(onFront);
    for (Control* control : std::initializer_list<Control*>{&addVariation_, &editVariation_, &deleteVariation_,
                                                            &approveVariation, &variationMargin})
        control->visibleWhen(on(variationsPage));
    for (Control* control :
         std::initializer_list<Control*>{&addPayment_, &editPayment_, &deletePayment_, &approvePayment})
        control->visibleWhen(on(paymentsPage));
    // The row under the pages keeps its height on every page, also for a user who is not shown this button.
    sendToOm.setVisible(context_.user.superUser);
    sendToOm.keepsPlaceWhenHidden();
    // Without a contract both boxes show, and type_, which may still be that of an earlier
    // contract, is not consulted.
    for (Control* control : std::initializer_list<Control*>{&secondApproval, &secondDate})
        control->visibleWhen([this] { return !contract_ || needsTwoSignatures(type_); });
    deleteContract_.enabledWhen([this] { return mayDeleteContracts(context_.user); });
    editVariation_.enabledWhen([this] { return !isFinalAccount(); });
    deleteVariation_.enabledWhen([this] { return !isFinalAccount(); });
    approveVariation.enabledWhen([this] { return variationButton().enabled; });
    approvePayment.enabledWhen([this] { return paymentButton().enabled; });
    // The ink comes from the same function as the text of the box, so colour and figure agree.
    contractMargin.inkedBy([this] { return marginInk(contractMarginNow()); });
    variationMargin.inkedBy([this] { return marginInk(variationMarginNow()); });
}

void ContractRegister::wireBoxes()
{
    // The text is stored first and then copied into contract_, so later steps that use the
    // selected contract see the new comments without a reload. With no contract selected there is
    // nothing to write.
    comments.onLeave([this] {
        if (contract_) {
            storeComments(db_, *contract_, shown_.comments);
            contract_->comments = shown_.comments;
        }
    });
    // Leaving one of these four boxes runs the same store for the whole assessment.
    for (Control* box : std::initializer_list<Control*>{&safetyNote, &safetyRating, &safetyDate, &safetyRatedBy})
        box->onLeave([this] { storeSafety(); });
    safetyRatedBy.searchedBy([this] { pickRater(); }, "Pick a user");
    // The assessor's notes are written for the supplier's file, so they are checked like the contract's comments.
    safetyNote.spellChecked("Comments");
}

void runContracts(Context& context)
{
    // The form is a temporary that lives until run() returns; its hold on the companions ends with
    // it.
    ContractRegister(context).run();
}

} // namespace borvantis::contracts
