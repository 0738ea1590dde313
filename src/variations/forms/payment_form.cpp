#include "common/context.h"
#include "common/forms/user_choices.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "variations/forms/approval_question.h"
#include "variations/forms/choice_lists.h"
#include "variations/forms/variation_forms.h"
#include "variations/rules/numbering.h"
#include "variations/rules/payments.h"
#include "variations/rules/raising.h"
#include "variations/rules/valuation.h"

namespace borvantis::variations {

namespace {

constexpr const char* money = "999,999,999.99";
constexpr const char* bigMoney = "9,999,999,999.99";

/// Adding and editing a payment: a cumulative valuation, less what the earlier payments covered.
class PaymentForm : public FormFor<Stored<Payment>> {
public:
    PaymentForm(Context& context, const Stored<Contract>& contract, const Stored<Payment>& start, bool adding)
        : FormFor(context, adding ? "AddPayment" : "EditPayment", adding ? "Add Payment" : "Edit Payment"),
          context_(context),
          contract_(withApprovedVariations(context.db(), contract)),
          loaded_(start),
          adding_(adding),
          payment(start)
    {
        edits(payment);
        const Database& db = context.db();
        raisedBy.setChoices(userChoices(db));
        status.setChoices(statusChoices(paymentStatuses()));
        comments.spellChecked();
        // A note is a line until it is typed in, when it shows more.
        for (MemoField* note : {&valueNote, &retentionNote, &setOffNote})
            note->growsTo(4);
        recalculate(payment);
        wireTheValuation();
        lockWhatIsFixed();

        layOut(Column{
            approvedValueLine,
            Row{Fields{identNo, raisedBy, raisedDate}, Fields{status, invoiceNo, paymentDate}},
            valuationPanel(),
            comments,
            Row{Fields{firstApproval, secondApproval}, Fields{firstDate, secondDate}, Stretch{}},
            Buttons{save, quit},
        });
        (adding ? static_cast<Control&>(identNo) : comments).focus();
    }

private:
    Item valuationPanel()
    {
        return Matrix{{"", "", "Valuation to Date", "Previous Valuation", "This Payment"},
                      {
                          Row{valueCaption, valueNote, grossValue, previousValue, thisValue},
                          Row{discountCaption, discountNote, grossDiscount, previousDiscount, thisDiscount},
                          Row{Item{"Sub-Total", blueText}, {}, subTotals[0], subTotals[1], subTotals[2]},
                          Row{retentionCaption, retentionNote, grossRetention, previousRetention, thisRetention},
                          Row{Item{"Sub-Total", blueText}, {}, subTotals[3], subTotals[4], subTotals[5]},
                          Row{setOffCaption, setOffNote, grossSetOff, previousSetOff, thisSetOff},
                          Row{Item{"Sub-Total", blueText}, {}, subTotals[6], subTotals[7], subTotals[8]},
                          Row{Item{"TOTAL", boldText | blueText}, {}, {}, {}, total},
                      }};
    }

    void wireTheValuation()
    {
        // The notes set their amounts only as they are left, as the firm's surveyors expect.
        valueNote.onLeave([this] { applyValuationNote(payment, approvedValue(contract_)); });
        grossValue.onLeave([this] { applyDiscountNote(payment); });
        retentionNote.onEnter([this] { retentionReviewed_ = true; });
        retentionNote.onLeave([this] { applyRetentionNote(payment); });
        for (Control* amount : std::initializer_list<Control*>{&grossDiscount, &grossRetention, &grossSetOff})
            amount->onLeave([this] { recalculate(payment); });
        if (adding_)
            raisedDate.onLeave([this] { payment.paymentDt = paymentDateFor(payment.raisedDt); });
    }

    void lockWhatIsFixed()
    {
        discountNote.setReadOnly();
        discountNote.skipInTabOrder();
        if (adding_)
            return;
        identNo.setReadOnly().setBold();
        raisedBy.setEnabled(maySetRaisedBy(context_.user));
        save.setVisible(!isApproved(loaded_));
    }

    void store()
    {
        Database& db = context_.db();
        if (!adding_) {
            if (!withdrawsSignature(loaded_, payment) ||
                confirm(approvalWithdrawnQuestion("Payment", loaded_), approvalWithdrawnTitle, MessageIcon::exclamation,
                        Answer::no))
                finish(savePayment(db, loaded_, payment, context_.user));
            return;
        }
        payment.identNo = paddedNumber(payment.identNo);
        if (passes(newPaymentChecks(payment, contract_, retentionReviewed_)))
            finish(raisePayment(db, contract_, payment, context_.user, context_.today()));
    }

    QString approvedValueText() const
    {
        return "Total Approved Value : " + approvedValue(contract_).toPicture(bigMoney);
    }

    Context& context_;
    const Stored<Contract> contract_;
    const Stored<Payment> loaded_;
    const bool adding_;
    Payment payment;
    bool retentionReviewed_ = false;

    Label approvedValueLine{[this] { return approvedValueText(); }, redText | boldText};
    TextField identNo{"Ident. No.", payment.identNo, upperCase};
    DropDown raisedBy{"Raised By", payment.raisedBy, {}, upperCase | typable};
    DateField raisedDate{"Date Raised", payment.raisedDt};
    DropDown status{"Status", payment.pStatus, {}, upperCase | typable};
    TextField invoiceNo{"Invoice No.", payment.invoiceNo, upperCase};
    DateField paymentDate{"Payment Date", payment.paymentDt};

    Label valueCaption{"Gross Value to Date, as Notice, Date:", blueText};
    Label discountCaption{variations::discountCaption(contract_), redText};
    Label retentionCaption{"Deduct Retention", redText};
    Label setOffCaption{"Deduct Set-Off, as Notice, Date", redText};

    MemoField valueNote{"Valuation Note", payment.notesVal, blueText | noLabel, 1};
    MemoField discountNote{"Discount Note", payment.notesDis, redText | noLabel, 1};
    MemoField retentionNote{"Retention Note", payment.notesRet, redText | noLabel, 1};
    MemoField setOffNote{"Set-Off Note", payment.notesSet, redText | noLabel, 1};

    AmountField grossValue{"Gross Value", payment.grossVal, money, blueText};
    AmountField grossDiscount{"Discount to Date", payment.grossDis, money, redText};
    AmountField grossRetention{"Retention to Date", payment.grossRet, money, redText};
    AmountField grossSetOff{"Set-Off to Date", payment.grossSet, money, redText};

    Shown previousValue{"Previous Value", payment.prevVal, blueText};
    Shown previousDiscount{"Previous Discount", payment.prevDis, redText};
    Shown previousRetention{"Previous Retention", payment.prevRet, redText};
    Shown previousSetOff{"Previous Set-Off", payment.prevSet, redText};
    Shown thisValue{"This Value", payment.thisVal, blueText};
    Shown thisDiscount{"This Discount", payment.thisDis, redText};
    Shown thisRetention{"This Retention", payment.thisRet, redText};
    Shown thisSetOff{"This Set-Off", payment.thisSet, redText};

    /// Each sub-total of each column, row by row: to date, previous, this payment.
    std::array<Shown, 9> subTotals{
        subTotal("After Discount to Date", [this] { return toDate(payment).afterDiscount(); }),
        subTotal("After Discount Previous", [this] { return previous(payment).afterDiscount(); }),
        subTotal("After Discount This", [this] { return thisPayment(payment).afterDiscount(); }),
        subTotal("After Retention to Date", [this] { return toDate(payment).afterRetention(); }),
        subTotal("After Retention Previous", [this] { return previous(payment).afterRetention(); }),
        subTotal("After Retention This", [this] { return thisPayment(payment).afterRetention(); }),
        subTotal("Net to Date", [this] { return toDate(payment).net(); }),
        subTotal("Net Previous", [this] { return previous(payment).net(); }),
        subTotal("Net This", [this] { return thisPayment(payment).net(); }),
    };
    Shown total{"TOTAL", payment.totalVal, boldText | blueText};

    MemoField comments{"Comments", payment.comments, plainStyle, 3};
    Shown firstApproval{"1st Approval", payment.approvedBy};
    Shown firstDate{"Date", payment.approvedDt};
    Shown secondApproval{"2nd Approval", payment.approv2dBy};
    Shown secondDate{"Date", payment.approv2dDt};
    SaveButton save{"Save  & Return", [this] { store(); }, 'S'};
    QuitButton quit;

    static Shown subTotal(const QString& name, std::function<Decimal()> amount)
    {
        return Shown(name, std::move(amount), boldText | blueText);
    }
};

} // namespace

std::optional<Stored<Payment>> addPayment(Context& context, const Stored<Contract>& contract)
{
    Stored<Payment> start;
    start.row() = newPayment(context.db(), contract, context.user, context.today());
    return PaymentForm(context, contract, start, true).ask();
}

std::optional<Stored<Payment>> editPayment(Context& context, const Stored<Payment>& shown)
{
    const auto contract = contractNumbered(context.db(), shown.contract);
    return PaymentForm(context, contract, shown, false).ask();
}

} // namespace borvantis::variations
