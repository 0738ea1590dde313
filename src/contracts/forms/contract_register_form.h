#pragma once

// The contract register's form, whose parts are written in the files beside it: the contract grid, the pages of
// variations, payments and health and safety, the approvals, and the actions of the buttons.

#include "contracts/forms/contract_register.h"

#include "common/context.h"
#include "contracts/forms/advanced_contracts.h"
#include "contracts/forms/find_contract.h"
#include "contracts/forms/order_placed.h"
#include "contracts/rules/approval.h"
#include "contracts/rules/signing.h"
#include "contracts/rules/totals.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "variations/rules/ledger.h"

namespace borvantis::contracts {

enum PageNo { workscopePage, commentsPage, variationsPage, paymentsPage, safetyPage };

class ContractRegister : public Form {
public:
    explicit ContractRegister(Context& context);

private:
    // The contract grid and what shows beside it.
    void setUpContracts();
    /// Brings the selected contract's totals up to date and shows its pages. Old totals that its row cannot hold
    /// are shown and left as they are.
    void onContractChange();
    void showAppendixCaption();
    QString supplierText() const;
    /// The contract column that shows the rows in the order of this tag.
    GridColumnHandle columnSortedBy(const TagOf<Contract>& tag) const;

    // The variations, payments and health and safety pages.
    void setUpVariations();
    bool isFinalAccount() const;
    Decimal variationMarginNow() const;
    void setUpPayments();
    /// What a page of variations or payments does alike: its current row, the copy of it that the page's fields
    /// show, and the comments stored as they are left.
    template <class Row>
    void followRows(Grid<Stored<Row>>& grid, std::vector<Stored<Row>>& rows, std::optional<Stored<Row>>& current,
                    Row& shown, MemoField& comments);
    void markFinal(const Stored<Payment>& payment, bool ticked);
    void storeSafety();
    void pickRater();

    // The buttons.
    void setUpButtons();
    /// Leaving a box of the selected contract writes only what was changed in it.
    void wireBoxes();
    void onPageTurned() { setApprovalButton(); }

    // The approvals.
    void setApprovalButton();
    ApprovalButton variationButton() const;
    ApprovalButton paymentButton() const;
    Decimal contractMarginNow() const;
    /// The signatory password first; a prompt that was cancelled ends the act with no message.
    bool passwordGiven();
    void tell(const SigningReport& said);
    void signContract();
    bool supplierAccepted(const Contract& contract);
    template <class Row>
    void signRow(const std::optional<Stored<Row>>& row, const QString& subject);

    // What the other buttons do.
    void raiseVariation();
    void changeVariation();
    void removeVariation();
    void raisePayment();
    void changePayment();
    void removePayment();
    /// The deletion checks, the question, then the deletion of the page's row.
    template <class Row>
    void removeRow(const Stored<Row>& row);
    void raiseContract();
    /// The first opening makes the contract's appendix from its type's defaults.
    void openAppendix();
    void changeContract();
    template <class Row>
    void printOne(const std::optional<Stored<Row>>& row);
    void printLog(int page);
    void settleAccount();
    void printDocuments();
    void removeContract();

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

    Context& context_;
    Database& db_;
    /// A contract's save and the forms that follow it look up its job, the job's client and the companion's tree.
    const Database::CompanionsHeld companionsHeld_;
    std::optional<Stored<Contract>> contract_;
    ContractType type_;
    variations::Ledger ledger_;
    /// What the boxes of the selected contract, variation and payment edit.
    Contract shown_;
    std::optional<Stored<Variation>> variation_;
    Variation variationShown_;
    std::optional<Stored<Payment>> payment_;
    Payment paymentShown_;

    Grid<Stored<Contract>> contracts_;
    GridColumnHandle byJob_, byOrderNo_, bySupplier_, byDate_, byDirector_;
    Grid<Stored<Variation>> variations_;
    Grid<Stored<Payment>> payments_;
    Pages pages;

    Shown jobLine{"Job/Project", shown_.descrip, fullWidth};
    Button firstButton{"First", [this] { contracts_.first(); }, {.icon = "first", .pictureOnly = true}};
    Button findButton{"Find Contract/Order",
                      [this] {
                          findInRegister(context_, contracts_,
                                         [this](const TagOf<Contract>& tag) { return columnSortedBy(tag); });
                      },
                      {.key = 'F', .icon = "find"}};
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
                          {{"A", "A-RATED"}, {"B", "B-RATED"}, {"C", "C-RATED"}, {"", "NOT RATED"}},
                          upperCase};
    DateField safetyDate{"Date Rated", shown_.hsDate};
    TextField safetyRatedBy{"Rated By", shown_.hsBy, upperCase};

    Button printVariation{"Variation", [this] { printOne(variation_); }, {.icon = "preview"}};
    Button printVariationLog{"Print Log", [this] { printLog(variationsPage); }, {.icon = "preview"}};
    Button printCertificate{"Payment Cert.", [this] { printOne(payment_); }, {.icon = "preview"}};
    Button printPaymentLog{"Log", [this] { printLog(paymentsPage); }, {.icon = "preview"}};

    // The buttons of the row under the pages change with the page in front and share their keys: Alt+P approves
    // the contract, the variation or the payment in view, and Alt+T and Alt+L edit and delete the row of the page.
    Button approveContract{"Approve", [this] { signContract(); }, {.key = 'P', .icon = "approve"}};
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
    Button addVariation_{"Add Variation", [this] { raiseVariation(); }, {.key = 'V', .icon = "add"}};
    Button editVariation_{"Edit Variation", [this] { changeVariation(); }, {.key = 'T', .icon = "edit"}};
    Button deleteVariation_{"Delete Variation", [this] { removeVariation(); }, {.key = 'L', .icon = "delete"}};
    Button approveVariation{
        "'Approve' Variation", [this] { signRow(variation_, "Variation"); }, {.key = 'P', .icon = "approve"}};
    Shown variationMargin{"Variation Margin", [this] { return marginText(variationMarginNow()); }, boldText | noLabel,
                          14};
    Button addPayment_{"Add Payment", [this] { raisePayment(); }, {.key = 'Y', .icon = "add"}};
    Button editPayment_{"Edit Payment", [this] { changePayment(); }, {.key = 'T', .icon = "edit"}};
    Button deletePayment_{"Delete Payment", [this] { removePayment(); }, {.key = 'L', .icon = "delete"}};
    Button approvePayment{
        "'Approve' Payment", [this] { signRow(payment_, "Payment"); }, {.key = 'P', .icon = "approve"}};
    CloseButton close;
};

extern template void ContractRegister::signRow(const std::optional<Stored<Variation>>&, const QString&);
extern template void ContractRegister::signRow(const std::optional<Stored<Payment>>&, const QString&);
extern template void ContractRegister::printOne(const std::optional<Stored<Variation>>&);
extern template void ContractRegister::printOne(const std::optional<Stored<Payment>>&);

} // namespace borvantis::contracts
