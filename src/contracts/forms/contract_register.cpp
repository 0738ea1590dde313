#include "contracts/forms/contract_register.h"

#include "contracts/forms/advanced_contracts.h"
#include "contracts/forms/contract_appendix.h"
#include "contracts/forms/contract_form.h"
#include "contracts/forms/contract_types.h"
#include "contracts/forms/final_account.h"
#include "contracts/forms/find_contract.h"
#include "contracts/forms/order_placed.h"
#include "contracts/forms/prn_contract.h"
#include "contracts/forms/prn_variations.h"

#include "common/colours.h"
#include "common/companions.h"
#include "common/context.h"
#include "common/forms/notices.h"
#include "common/lookups.h"
#include "contracts/rules/appendix.h"
#include "contracts/rules/deleting.h"
#include "contracts/rules/register_entries.h"
#include "contracts/rules/signing.h"
#include "contracts/rules/totals.h"
#include "database/rules/defaults.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "platform/store/errors.h"
#include "suppliers/forms/supplier_details.h"
#include "tables/database.h"
#include "users/forms/approval_signatory.h"
#include "users/forms/sel_user.h"
#include "variations/forms/variation_codes.h"
#include "variations/forms/variation_forms.h"

namespace borvantis::contracts {

namespace {

using variations::Ledger;

enum PageNo { workscopePage, commentsPage, variationsPage, paymentsPage, safetyPage };

/// The picture of a stored status code, with what it means: the first is settled, the second partly, the third not.
Cell pictureOf(const Text<10>& code, const QString& second, const QStringList& meanings)
{
    if (code == Text<10>(image::first))
        return Cell::picture("tick", meanings.value(0));
    if (code == Text<10>(image::second))
        return Cell::picture(second, meanings.value(1));
    if (code == Text<10>(image::third))
        return Cell::picture("cross", meanings.value(2));
    return Cell::picture({});
}

QColor marginInk(Decimal margin)
{
    return margin < 0 ? ink::red : ink::blue;
}

class ContractRegister : public Form {
public:
    ContractRegister(Context& context, const RegisterLinks& links)
        : Form(context, "Contracts", "Contracts & Purchase Orders"),
          context_(context),
          db_(context.db()),
          links_(links),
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
        if (!context.viewOnly)
            mergeBuiltInAppendix(db_, database::builtInAppendix());

        pages.of({
            {"Workscope", workscope},
            {"Comments", comments},
            {"Variations", Row{Column{variations_, variationDescription},
                               Column{variationComments, Buttons{printVariation, printVariationLog}}}},
            {"Payments", Row{payments_, Column{paymentComments, Buttons{printCertificate, printPaymentLog}}}},
            {"Health and Safety Assessment", Row{Column{safetyNote}, Fields{safetyRating, safetyDate, safetyRatedBy}}},
        });
        pages.onChange([this] { onPageTurned(); }).keepsToHeight(); // the list takes the spare height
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
            Buttons{addContract, editContract, deleteContract_, appendix, printContract, advanced, finalAccount,
                    Stretch{}, close},
        });
        contracts_.sortBy("Order No.");
        contracts_.last();
        contracts_.focus();
    }

private:
    // The contract grid and what shows beside it.

    void setUpContracts()
    {
        const auto table = db_[BVTCONT];
        auto& grid = contracts_;
        grid.column("Job/Project", &Contract::projectNo).sortedBy(table.by("BVTCONT3"));
        grid.column("Type", &Contract::cType).sortedBy(table.by("BVTCONT4"));
        grid.column("Order No.", &Contract::code).sortedBy(table.by("BVTCONT1"));
        grid.column("Supplier", &Contract::supplier).width(14).sortedBy(table.by("BVTCONT5"));
        grid.column("Date", &Contract::date).sortedBy(table.by("BVTCONT10"));
        grid.column("Let Value", &Contract::letValue).picture("9,999,999.99");
        // Codes are in capitals, which are wider than the letters that a column is measured by.
        grid.column("Director", &Contract::signatory).width(11).sortedBy(table.by("BVTCONT9"));
        grid.column("Originator", &Contract::raisedBy).width(11);
        grid.column("App. Value", [](const Contract& row) { return Decimal(row.letValue + row.appValue); })
            .picture("9,999,999.99");
        grid.column("E.Final Value", &Contract::finValue).picture("9,999,999.99");
        grid.column("App'd",
                    [](const Contract& row) {
                        return pictureOf(row.appImage, "half_tick",
                                         {"Approved", "Awaits its second signature", "Not approved"});
                    })
            .width(5)
            .sortedBy(table.by("BVTCONT6"));
        grid.column("Var's",
                    [](const Contract& row) {
                        return pictureOf(row.varImage, "cross",
                                         {"No variation awaits approval", "Variations await approval"});
                    })
            .width(5)
            .sortedBy(table.by("BVTCONT7"));
        grid.column("Payments",
                    [](const Contract& row) {
                        return pictureOf(row.payImage, "retention",
                                         {"Settled", "Retention is held", "Payments await approval"});
                    })
            .width(7)
            .sortedBy(table.by("BVTCONT8"));
        grid.column(
                "'Final Sell Value'",
                [this](const Contract& row) { return Decimal(row.budget + getContractVariSuppCost(db_, row.code)); })
            .picture("9,999,999.99");
        grid.column("App. Changes", &Contract::appValue).picture("9,999,999.99");
        grid.column("Contract", &Contract::prnOrder);
        grid.column("Appendix", &Contract::prnAppx);
        grid.column("Design Responsibility", &Contract::prnDesign);
        grid.column("Terms & Conditions", &Contract::prnTerms);
        grid.setRowsWanted(9);
        grid.onRowChange([this] { onContractChange(); });
    }

    /// Brings the selected contract's totals up to date and shows its pages. Old totals that its row cannot hold
    /// are shown and left as they are.
    void onContractChange()
    {
        contract_ = contracts_.current();
        ledger_ = {};
        if (contract_) {
            type_ = typeOf(db_, *contract_);
            try {
                if (const auto account = storeTotals(db_, *contract_)) {
                    const bool codesChanged =
                        std::tie(account->contract.appImage, account->contract.varImage, account->contract.payImage) !=
                        std::tie(contract_->appImage, contract_->varImage, contract_->payImage);
                    contract_ = account->contract;
                    ledger_ = account->ledger;
                    if (codesChanged) // so that the row shows its new pictures
                        contracts_.reload();
                }
            } catch (const NumberTooWide&) {
                ledger_ = variations::ledgerOf(db_, *contract_);
            }
        }
        shown_ = contract_ ? Contract(*contract_) : Contract();
        showAppendixCaption();
        variations_.show(ledger_.variations);
        payments_.show(ledger_.payments);
        setApprovalButton();
    }

    // The variations page.

    void setUpVariations()
    {
        auto& grid = variations_;
        grid.column("Prefix", &Variation::prefix);
        grid.column("Ident. No.", &Variation::identNo);
        grid.column("Serial No.", &Variation::serialNo);
        grid.column("Type", &Variation::vType);
        grid.column("Reported Cost", &Variation::reptCost).picture("9,999,999.99");
        grid.column("Approved", &Variation::approvedBy);
        grid.column("Printed", &Variation::printed);
        grid.column("Sell Cost", &Variation::suppCost).picture("9,999,999.99");
        grid.column("% Margin", [](const Variation& row) { return margin(row).toText(2); }).width(8);
        grid.setRowsWanted(4);
        grid.onRowChange([this] {
            variation_ = variations_.current();
            variationShown_ = variation_ ? Variation(*variation_) : Variation();
            setApprovalButton();
        });
        variationComments.onLeave([this] {
            if (variation_) {
                storeComments(db_, *variation_, variationShown_.comments);
                keepComments(ledger_.variations, variations_, *variation_, variationShown_.comments);
            }
        });
    }

    bool isFinalAccount() const { return variation_ && vTypeFinal(db_, variation_->vType); }

    Decimal variationMarginNow() const { return variation_ ? margin(*variation_) : Decimal(); }

    // The payments page.

    void setUpPayments()
    {
        auto& grid = payments_;
        grid.column("Ident No.", &Payment::identNo);
        grid.column("Date Raised", &Payment::raisedDt);
        grid.column("By (Raised)", &Payment::raisedBy);
        grid.column("1st Approval", &Payment::approvedBy);
        grid.column("2nd Approval", &Payment::approv2dBy);
        grid.column("F.Acct", &Payment::finAcct)
            .onEdit([this](const Stored<Payment>& payment, bool ticked) { markFinal(payment, ticked); })
            .editableWhen([this] { return context_.user.signatory; });
        grid.column("Invoice No.", [](const Payment& row) { return row.invoiceNo.trimmed(); }).width(14);
        grid.column("Payment", &Payment::totalVal).picture("9,999,999.99");
        grid.column("Printed", &Payment::printed);
        grid.setRowsWanted(4);
        grid.onRowChange([this] {
            payment_ = payments_.current();
            paymentShown_ = payment_ ? Payment(*payment_) : Payment();
            setApprovalButton();
        });
        paymentComments.onLeave([this] {
            if (payment_) {
                storeComments(db_, *payment_, paymentShown_.comments);
                keepComments(ledger_.payments, payments_, *payment_, paymentShown_.comments);
            }
        });
    }

    /// The page's row takes what was stored, so that coming back to it shows it, and typing it back is a change too.
    template <class Row>
    void keepComments(std::vector<Stored<Row>>& rows, Grid<Stored<Row>>& grid, Stored<Row>& current,
                      const Memo& comments)
    {
        current.comments = comments;
        for (Stored<Row>& row : rows) {
            if (row.rowNumber == current.rowNumber)
                row.comments = comments;
        }
        grid.show(rows);
    }

    void markFinal(const Stored<Payment>& payment, bool ticked)
    {
        markFinalAccount(db_, payment, ticked, context_.user);
        refreshContract(payment);
    }

    // The buttons.

    void setUpButtons()
    {
        const auto on = [this](int page) { return [this, page] { return pages.current() == page; }; };
        const auto onFront = [this] { return pages.current() <= commentsPage; };
        for (Control* control : std::initializer_list<Control*>{&approveContract, &contractMargin})
            control->visibleWhen(onFront);
        for (Control* control : std::initializer_list<Control*>{&addVariation_, &editVariation_, &deleteVariation_,
                                                                &approveVariation, &variationMargin})
            control->visibleWhen(on(variationsPage));
        for (Control* control :
             std::initializer_list<Control*>{&addPayment_, &editPayment_, &deletePayment_, &approvePayment})
            control->visibleWhen(on(paymentsPage));
        sendToOm.setVisible(context_.user.superUser);
        for (Control* control : std::initializer_list<Control*>{&secondApproval, &secondDate})
            control->visibleWhen([this] { return !contract_ || needsTwoSignatures(type_); });
        deleteContract_.enabledWhen([this] { return mayDeleteContracts(context_.user); });
        editVariation_.enabledWhen([this] { return !isFinalAccount(); });
        deleteVariation_.enabledWhen([this] { return !isFinalAccount(); });
        approveVariation.enabledWhen([this] { return variationButton().enabled; });
        approvePayment.enabledWhen([this] { return paymentButton().enabled; });
        contractMargin.inkedBy([this] { return marginInk(contractMarginNow()); });
        variationMargin.inkedBy([this] { return marginInk(variationMarginNow()); });
    }

    void onPageTurned() { setApprovalButton(); }

    void setApprovalButton()
    {
        const ApprovalButton button =
            contract_ ? approvalButton(*contract_, type_, context_.user) : ApprovalButton{"Approve", false};
        approveContract.setCaption(button.caption);
        approveContract.setEnabled(button.enabled);
        approveVariation.setCaption(variationButton().caption);
        approvePayment.setCaption(paymentButton().caption);
    }

    ApprovalButton variationButton() const
    {
        return variation_ ? approvalButton(*variation_, context_.user) : ApprovalButton{"'Approve' Variation", false};
    }
    ApprovalButton paymentButton() const
    {
        return payment_ ? approvalButton(*payment_, context_.user) : ApprovalButton{"'Approve' Payment", false};
    }

    Decimal contractMarginNow() const
    {
        return contract_ ? margin(ledger_.totals.sellValue, contract_->finValue) : Decimal();
    }

    // What the buttons do.

    /// The signatory password first; a prompt that was cancelled ends the act with no message.
    bool passwordGiven() { return users::approvalSignatory(context_); }

    void tell(const SigningReport& said)
    {
        if (said.title == "Problem")
            warn(said.text, said.title);
        else
            inform(said.text, said.title);
    }

    void signContract()
    {
        if (!contract_)
            return;
        const Act act = actOn(*contract_, type_, context_.user);
        if (act == Act::nothing || !passwordGiven())
            return;
        const QString subject = type_.descrip.trimmed();
        Signing outcome = Signing::notAllowed;
        if (act == Act::withdraw) {
            outcome = withdraw(db_, *contract_, context_.user);
        } else {
            const SupplierCheck verdict = !needsSupplierCheck(*contract_) || supplierAccepted(*contract_)
                                              ? SupplierCheck::passed
                                              : SupplierCheck::notPassed;
            outcome = sign(db_, *contract_, context_.user, context_.today(), verdict);
        }
        tell(report(outcome, act, subject));
        refreshContract();
    }

    bool supplierAccepted(const Contract& contract)
    {
        const auto job = findJob(db_, contract.projectNo);
        return links_.supplierDetails(context_, {.supplier = contract.supplier,
                                                 .projectNo = contract.projectNo,
                                                 .contractCode = contract.code,
                                                 .jobEnd = job ? job->endDate : Date()});
    }

    template <class Row>
    void signRow(const std::optional<Stored<Row>>& row, const QString& subject)
    {
        if (!row)
            return;
        const Act act = actOn(*row, context_.user);
        if (act == Act::nothing || !passwordGiven())
            return;
        const Signing outcome =
            act == Act::sign ? sign(db_, *row, context_.user, context_.today()) : withdraw(db_, *row, context_.user);
        tell(report(outcome, act, subject));
        refreshContract(*row);
    }

    void raiseVariation()
    {
        if (!contract_)
            return;
        const auto type = variations::selectVType(context_);
        if (!type)
            return;
        if (const auto added = variations::addVariation(context_, *contract_, type->code))
            refreshContract(*added);
    }

    void changeVariation()
    {
        if (!variation_ || isFinalAccount())
            return;
        if (const auto saved = variations::editVariation(context_, *variation_))
            refreshContract(*saved);
    }

    void removeVariation()
    {
        if (!variation_ || isFinalAccount())
            return;
        if (!passes(deletionChecks(db_, *variation_)) ||
            !confirm("Are you sure", "Delete Variation", MessageIcon::exclamation))
            return;
        deleteVariation(db_, *variation_);
        refreshContract();
    }

    void raisePayment()
    {
        if (!contract_)
            return;
        if (const auto added = variations::addPayment(context_, *contract_))
            refreshContract(*added);
        payments_.focus();
    }

    void changePayment()
    {
        if (!payment_)
            return;
        if (const auto saved = variations::editPayment(context_, *payment_))
            refreshContract(*saved);
        payments_.focus();
    }

    void removePayment()
    {
        if (!payment_)
            return;
        if (!passes(deletionChecks(db_, *payment_)) ||
            !confirm("Are you sure", "Delete Payment", MessageIcon::exclamation))
            return;
        deletePayment(db_, *payment_);
        refreshContract();
    }

    void raiseContract()
    {
        const auto type = selectCType(context_);
        if (!type)
            return;
        if (const auto added = contracts::addContract(context_, *type, links_)) {
            contracts_.reload();
            contracts_.select(*added);
            if (type->appendix)
                openAppendix();
        }
    }

    /// The first opening makes the contract's appendix from its type's defaults.
    void openAppendix()
    {
        if (!contract_)
            return;
        makeContractAppendix(db_, *contract_);
        editContractAppendix(context_, *contract_);
        contracts_.reload();
    }

    void showAppendixCaption()
    {
        const bool hasOwn =
            contract_ && !contract_->code.isBlank() && !appendixOf(db_, contract_->cType, contract_->code).isEmpty();
        appendix.setCaption(hasOwn ? "*Appendix" : "Appendix");
        appendix.setBold(hasOwn);
    }

    void changeContract()
    {
        if (!contract_)
            return;
        if (const auto saved = contracts::editContract(context_, *contract_, links_)) {
            contracts_.reload();
            contracts_.select(*saved);
        }
    }

    template <class Row>
    void printOne(const std::optional<Stored<Row>>& row)
    {
        if (!contract_ || !row)
            return;
        if constexpr (std::is_same_v<Row, Variation>)
            contracts::printVariation(context_, *contract_, *row);
        else
            contracts::printPaymentCertificate(context_, *contract_, *row);
        refreshContract(*row);
    }

    void printLog(int page)
    {
        if (!contract_)
            return;
        page == variationsPage ? contracts::printVariationLog(context_, *contract_)
                               : contracts::printPaymentLog(context_, *contract_);
    }

    void settleAccount()
    {
        if (!contract_)
            return;
        contracts::finalAccountAgreement(context_, *contract_);
        contracts_.reload();
        payments_.focus();
    }

    void printDocuments()
    {
        if (!contract_)
            return;
        prnContract(context_, *contract_);
        contracts_.reload();
    }

    void removeContract()
    {
        if (!contract_ || !mayDeleteContracts(context_.user) || !passwordGiven() ||
            !confirm("Are You Sure", "Delete Contract/Order", MessageIcon::exclamation))
            return;
        deleteContract(db_, *contract_, context_.user);
        inform("Contract / Purchase Order Deleted", "Done");
        contracts_.reload();
        contracts_.focus();
    }

    /// Totals again, and the page's row: the one acted on if it is still there.
    void refreshContract() { contracts_.reload(); }
    template <class Row>
    void refreshContract(const Stored<Row>& actedOn)
    {
        contracts_.reload();
        if constexpr (std::is_same_v<Row, Variation>)
            variations_.selectWhere([&](const Stored<Variation>& row) { return row.serialNo == actedOn.serialNo; });
        else
            payments_.selectWhere([&](const Stored<Payment>& row) { return row.identNo == actedOn.identNo; });
    }

    void storeSafety()
    {
        if (!contract_)
            return;
        storeHealthAndSafety(db_, *contract_, shown_, context_.today());
        const auto assessment = [](Contract& row) { return std::tie(row.hsNote, row.hsRate, row.hsDate, row.hsBy); };
        assessment(*contract_) = assessment(shown_);
    }

    void pickRater()
    {
        if (const auto picked = users::selUser(context_, {.nameRef = shown_.hsBy}))
            safetyRatedBy.enter(picked->nameRef);
    }

    QString supplierText() const
    {
        if (!contract_)
            return {};
        return getSupplierDesc(db_, shown_.supplier).trimmed() +
               " Contact : " + getSupplierContact(db_, shown_.supplier).trimmed() +
               " Tel. : " + getSupplierTelNo(db_, shown_.supplier).trimmed();
    }

    Context& context_;
    Database& db_;
    RegisterLinks links_;
    std::optional<Stored<Contract>> contract_;
    ContractType type_;
    Ledger ledger_;
    /// What the boxes of the selected contract, variation and payment edit.
    Contract shown_;
    std::optional<Stored<Variation>> variation_;
    Variation variationShown_;
    std::optional<Stored<Payment>> payment_;
    Payment paymentShown_;

    Grid<Stored<Contract>> contracts_;
    Grid<Stored<Variation>> variations_;
    Grid<Stored<Payment>> payments_;
    Pages pages;

    Shown jobLine{"Job/Project", shown_.descrip, fullWidth};
    Button firstButton{"First", [this] { contracts_.first(); }, {.icon = "first", .pictureOnly = true}};
    Button findButton{
        "Find Contract/Order", [this] { findInRegister(context_, links_, contracts_); }, {.key = 'F', .icon = "find"}};
    Button lastButton{"Last", [this] { contracts_.last(); }, {.icon = "last", .pictureOnly = true}};
    Shown supplierLine{"Supplier", [this] { return supplierText(); }, fullWidth};
    Shown firstApproval{"1st Approval", shown_.approvedBy, plainStyle, 9};
    Shown firstDate{"Date", shown_.approvedDt, plainStyle, 10};
    Shown secondApproval{"2nd Approval", shown_.approv2dBy, plainStyle, 9};
    Shown secondDate{"Date", shown_.approv2dDt, plainStyle, 10};

    MemoField workscope{"Workscope", shown_.workscope, readOnly, 6};
    MemoField comments{"Comments / Notes:", shown_.comments, plainStyle, 6};
    MemoField variationComments{"Comments", variationShown_.comments, plainStyle, 4};
    Shown variationDescription{"Description", variationShown_.descrip, fullWidth};
    MemoField paymentComments{"Comments", paymentShown_.comments, plainStyle, 4};
    MemoField safetyNote{"Health & Safety Comments", shown_.hsNote, plainStyle, 4};
    DropDown safetyRating{"H & S Rating",
                          shown_.hsRate,
                          {{"A", "A-Rated"}, {"B", "B-Rated"}, {"C", "C-Rated"}, {"", "Not Rated"}},
                          upperCase};
    DateField safetyDate{"Date Rated", shown_.hsDate};
    TextField safetyRatedBy{"Rated By", shown_.hsBy, upperCase};

    Button printVariation{"Variation", [this] { printOne(variation_); }, {.icon = "preview"}};
    Button printVariationLog{"Print Log", [this] { printLog(variationsPage); }, {.icon = "preview"}};
    Button printCertificate{"Payment Cert.", [this] { printOne(payment_); }, {.icon = "preview"}};
    Button printPaymentLog{"Log", [this] { printLog(paymentsPage); }, {.icon = "preview"}};

    Button approveContract{"Approve", [this] { signContract(); }, {.icon = "approve"}};
    Shown contractMargin{"Margin", [this] { return marginText(contractMarginNow()); }, boldText | noLabel, 14};
    Button sendToOm{"Send Details to O&M Preparer",
                    [this] {
                        if (contract_ && context_.user.superUser)
                            sendOmAlert(context_, *contract_);
                    },
                    {.icon = "mail"}};

    Button addContract{"Add Contract", [this] { raiseContract(); }, {.key = 'A', .icon = "add"}};
    Button editContract{"Edit ", [this] { changeContract(); }, {.key = 'E', .icon = "edit"}};
    Button deleteContract_{"Delete", [this] { removeContract(); }, {.key = 'D', .icon = "delete"}};
    Button appendix{"Appendix", [this] { openAppendix(); }};
    Button printContract{"Print", [this] { printDocuments(); }, {.icon = "print", .pictureOnly = true}};
    Button advanced{"Advanced Menu", [this] {
                        if (contract_)
                            advancedContracts(context_, *contract_);
                        contracts_.reload();
                    }};
    Button finalAccount{"Final Account Agreement", [this] { settleAccount(); }};
    Button addVariation_{"Add Variation", [this] { raiseVariation(); }, {.icon = "add"}};
    Button editVariation_{"Edit Variation", [this] { changeVariation(); }, {.icon = "edit"}};
    Button deleteVariation_{"Delete Variation", [this] { removeVariation(); }, {.icon = "delete"}};
    Button approveVariation{"'Approve' Variation", [this] { signRow(variation_, "Variation"); }, {.icon = "approve"}};
    Shown variationMargin{"Variation Margin", [this] { return marginText(variationMarginNow()); }, boldText | noLabel,
                          14};
    Button addPayment_{"Add Payment", [this] { raisePayment(); }, {.icon = "add"}};
    Button editPayment_{"Edit Payment", [this] { changePayment(); }, {.icon = "edit"}};
    Button deletePayment_{"Delete Payment", [this] { removePayment(); }, {.icon = "delete"}};
    Button approvePayment{"'Approve' Payment", [this] { signRow(payment_, "Payment"); }, {.icon = "approve"}};
    CloseButton close;

    /// Leaving a box of the selected contract writes only what was changed in it.
    void wireBoxes()
    {
        comments.onLeave([this] {
            if (contract_) {
                storeComments(db_, *contract_, shown_.comments);
                contract_->comments = shown_.comments;
            }
        });
        for (Control* box : std::initializer_list<Control*>{&safetyNote, &safetyRating, &safetyDate, &safetyRatedBy})
            box->onLeave([this] { storeSafety(); });
        safetyRatedBy.searchedBy([this] { pickRater(); }, "Pick a user");
    }
};

} // namespace

void runContracts(Context& context, const RegisterLinks& links)
{
    ContractRegister(context, links).run();
}

} // namespace borvantis::contracts
