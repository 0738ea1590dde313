#include "contracts/forms/contract_form.h"

#include "common/companions.h"
#include "common/context.h"
#include "common/forms/code_choices.h"
#include "common/forms/documents.h"
#include "common/forms/user_choices.h"
#include "common/lookups.h"
#include "contracts/forms/contract_review.h"
#include "contracts/forms/order_placed.h"
#include "contracts/rules/approval.h"
#include "contracts/rules/editing.h"
#include "contracts/rules/raising.h"
#include "contracts/rules/review.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/supplier_details.h"
#include "suppliers/rules/papers.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "users/forms/sel_user.h"
#include "variations/forms/choice_lists.h"

namespace borvantis::contracts {

namespace {

constexpr int workscopeLines = 23;
constexpr const char* money = "999,999,999.99";

std::vector<Choice> directorChoices(const Database& db)
{
    return userChoices(db, [](const UserRecord& user) { return user.signatory && !user.accounts; });
}

class ContractForm : public FormFor<Stored<Contract>> {
public:
    /// In an add, `start` is the new contract, which nothing has stored yet.
    ContractForm(Context& context, const ContractType& type, const Stored<Contract>& start, bool adding)
        : FormFor(context, adding ? "AddContract" : "EditContract",
                  (adding ? "Add " : "Edit ") + type.descrip.trimmed()),
          context_(context),
          db_(context.db()),
          adding_(adding),
          locked_(!adding && isLocked(start, type)),
          loaded_(start),
          contract(start)
    {
        edits(contract);
        if (!adding)
            vettedSupplier_ = start.supplier; // it was vetted when it was chosen
        // The payments deduct the levy, which only a labour-only subcontract bears.
        contract.citbLevy = contract.citbLevy && contract.labour;
        raisedBy.setChoices(userChoices(db_));
        raisedBy.setEnabled(maySetRaisedBy(context.user));
        director.setChoices(directorChoices(db_));
        costCode.setChoices(codeChoices(db_, BVTCCOD));
        supervision.setCaption(context.project.title.trimmed() + " Supervision Required (H & Safety)");
        wire();
        adding ? layOutForAdding() : layOutForEditing(type);
        recompute();
        if (adding)
            job.focus();
        else
            (locked_ ? static_cast<Control&>(description) : supplier).focus();
    }

private:
    void layOutForAdding()
    {
        layOut(Column{
            Row{
                Fields{orderNo, job, fullRef, date, Row{supplier, all}, description},
                Fields{sellCost, letValue, Row{margin, marginPercent}, retention, period, retentionDue},
                Fields{commence, complete, raisedBy, director, siteContact, siteTel, costCode},
            },
            Row{Column{workscope}, Column{comments}},
            Row{designResp, Group{"CITB Levy", Row{labour, citb}}, supervision, Stretch{}},
            Buttons{save, quit},
        });
    }

    /// It shows what the contract has come to, and locks what a signature covers.
    void layOutForEditing(const ContractType& type)
    {
        fullRef.setLabel("Ref. No.");
        save.setCaption("Save  Changes");
        save.setVisible(!locked_);
        for (Control* box : std::initializer_list<Control*>{&letValue, &supplier, &all})
            box->setEnabled(!locked_);
        workscope.setReadOnly(locked_);
        raisedBy.setLabel("Raised By");
        period.followedBy("(Months)");
        commence.setLabel("Commence Works By");
        complete.setLabel("Complete Works By");
        for (Control* box : std::initializer_list<Control*>{&secondApproval, &secondDate})
            box->setVisible(needsTwoSignatures(type));
        layOut(Column{
            Row{
                Fields{orderNo, job, fullRef, date, Row{supplier, all}, description, raisedBy, director, costCode,
                       siteContact, siteTel},
                Fields{sellCost, sellVariations, finalValue, letValue, approvedVariations, approvedTotal,
                       pendingVariations, finalCost, Row{margin, marginPercent}},
                Fields{approvedPayments, pendingPayments, totalPayments, retentionHeld, retention, period, retentionDue,
                       commence, complete},
            },
            workscope,
            Row{designResp, Group{"CITB Levy ", Row{labour, citb}}, supervision, Stretch{}},
            Row{firstApproval, firstDate, secondApproval, secondDate, Stretch{}},
            Buttons{save, quit},
        });
        // A signed contract can no longer be saved here, so nothing on it takes typing that would be thrown away.
        if (locked_)
            for (Control* control : controls())
                if (auto* field = dynamic_cast<Field*>(control))
                    field->setReadOnly();
    }

    void wire()
    {
        for (Control* box :
             std::initializer_list<Control*>{&orderNo, &job, &sellCost, &letValue, &retention, &period, &costCode})
            box->onLeave([this] { recompute(); });
        supplier.onLeave([this] { return supplierLeft(); });
        labour.onChange([this] { contract.citbLevy = contract.labour; });
        citb.enabledWhen([this] { return contract.labour; });
        workscope.spellChecked().onLeave([this] { return maxLines(*this, contract.workscope.str(), workscopeLines); });
        comments.spellChecked();
        margin.inkedBy([this] { return figures_.margin < 0 ? ink::red : ink::blue; });
        siteContact.searchedBy([this] { pickSiteContact(); }, "Pick a user");
        job.searchedBy([this] { pickJob(); }, "Pick a job");
        supplier.searchedBy([this] { pickByTrade(); }, "Pick a supplier by trade");
    }

    void recompute()
    {
        contract.code = Text<10>::rightJustified(contract.code.str());
        contract.projectNo = Text<10>::rightJustified(contract.projectNo.str());
        contract.contractNo = fullReference(contract);
        workOutFigures();
        jobEnd_ = {};
        if (!contract.descrip.isBlank() || contract.projectNo.isBlank())
            return;
        if (const auto found = findJob(db_, contract.projectNo)) {
            contract.descrip = found->location.toUpper();
            jobEnd_ = found->endDate;
        }
    }

    /// The figures are worked out at each recompute, and the boxes show them until the next: the variations that
    /// they add up are read once, not at every refresh of the form.
    void workOutFigures()
    {
        figures_.approvedTotal = contract.letValue + contract.appValue;
        figures_.totalPayments = contract.appPay + contract.pndPay;
        figures_.finalCost = estimatedFinalCost(contract);
        if (adding_) {
            figures_.margin = contract.budget - contract.letValue;
            figures_.marginPercent = marginPercentText(contract);
            return;
        }
        // The variations stay under the number that the contract is stored with until the save moves them, so a
        // number typed in the box must not change what they add.
        const Contract own = underItsOwnNumber();
        figures_.sellVariations = getContractVariSuppCost(db_, own.code);
        figures_.finalValue = estimatedFinalValue(db_, own);
        figures_.margin = figures_.finalValue - figures_.finalCost;
        figures_.marginPercent =
            figures_.finalValue == 0 ? "0 %" : figures_.margin.scaledBy(100, figures_.finalValue, 0).toText(0) + " %";
    }

    bool supplierLeft()
    {
        if (contract.supplier.isBlank())
            return true;
        if (supplierAlreadyLet(db_, adding_ ? contract : underItsOwnNumber())) {
            warn(alreadyLetText(contract));
        } else if (!vet()) {
            contract.supplier = {};
            return false;
        }
        if (!adding_ && !standsForTheOrder())
            return false;
        recompute();
        return true;
    }

    /// On a changed order, the supplier's papers are looked at again as it is chosen.
    bool standsForTheOrder()
    {
        const auto found = db_[BVTSUPP].by(tags::BVTSUPP).find(contract.supplier);
        contract.supervisn = !found || found->hsRevw.isEmpty() || found->hsAdvisor.isBlank();
        const auto papers =
            suppliers::papersOf(found ? found->row() : Supplier(), context_.today(), suppliers::contractWindow);
        const QString days = QString::number(suppliers::contractWindow);
        if (papers.publicLiability.expiry != suppliers::Expiry::inDate) {
            warn("The 'Supplier' has no insurance details - or they expire within " + days + " days");
            return false;
        }
        if (papers.tax.expiry == suppliers::Expiry::runsOut)
            return confirm("The 'Supplier' has TAX/CIS details - but they expire within " + days +
                               " days.\n\nDo you want to use them anyway?",
                           "Problem", MessageIcon::exclamation);
        if (!papers.approved) {
            warn("The 'Supplier' has not been approved by a Director - Please get approval before placing "
                 "order/subcontract");
            return false;
        }
        return true;
    }

    /// A supplier is vetted each time it is left in its box. The save vets one that no check has accepted, such as
    /// one that was changed since.
    bool vetted() { return contract.supplier == vettedSupplier_ || vet(); }

    bool vet()
    {
        const bool accepted = context_.destinations.reach(to::supplierDetails, context_,
                                                          {.supplier = contract.supplier,
                                                           .projectNo = contract.projectNo,
                                                           .contractCode = underItsOwnNumber().code,
                                                           .jobEnd = jobEnd_});
        if (accepted)
            vettedSupplier_ = contract.supplier;
        return accepted;
    }

    void pickJob()
    {
        if (const auto picked = context_.destinations.reach(to::pickJob, context_, contract.projectNo))
            job.enter(*picked);
    }

    void pickByTrade()
    {
        const auto search = adding_ ? suppliers::TradeSearch::withDefaultCostCode : suppliers::TradeSearch::linksOnly;
        if (const auto picked =
                context_.destinations.reach(to::pickSupplierByTrade, context_, contract.supplier, search))
            supplier.enter(*picked);
    }

    /// Any supplier of the register, but not one with a red card.
    void pickAnySupplier()
    {
        const Text<10> startAt = contract.supplier.isBlank() ? Text<10>(QString(99, '-')) : contract.supplier;
        if (const auto picked = context_.destinations.reach(to::pickAnySupplier, context_,
                                                            {.startAt = startAt, .enablePickBad = false});
            picked && !picked->isBlank())
            supplier.enter(*picked);
    }

    void pickSiteContact()
    {
        if (const auto picked = users::selUser(context_, {.siteContact = contract.contact.trimmed()})) {
            contract.contact = picked->fullName;
            contract.contactNo = picked->contactNo;
            siteContact.focus();
        }
    }

    void store()
    {
        recompute();
        if (adding_ ? !passes(newContractChecks(db_, contract, currentType())) : !passesChanges())
            return;
        if (!vetted()) {
            supplier.focus();
            return;
        }
        // Every saved contract is reviewed, a new one from a blank review and a changed one from its own.
        const auto reviewed = saveReviewed<Contract>(
            {
                .save = [this] { return std::optional(saved()); },
                .review = [this](const ReviewAnswers& given) { return contractReview(context_, given); },
                .storeAnswers = [this](const Stored<Contract>& saved,
                                       const Contract& answered) { return storeReview(db_, saved, answered); },
                .tell =
                    [this](const Stored<Contract>& done) {
                        if (adding_)
                            sendOmAlert(context_, done);
                    },
            },
            adding_ ? ReviewFrom::blank : ReviewFrom::stored, context_.today());
        finish(*reviewed);
    }

    /// A new contract is raised and its risk assessment form put in the job's folder; a changed one is saved.
    Stored<Contract> saved()
    {
        if (!adding_)
            return saveContract(db_, loaded_, contract, context_.user);
        const Stored<Contract> raised = raiseContract(db_, contract, context_.user, context_.today());
        addRiskAssessment(context_, raised);
        return raised;
    }

    bool passesChanges()
    {
        if (!passes(changedValueChecks(db_, contract, loaded_, currentType())))
            return false;
        if (marginBelowZero(db_, underItsOwnNumber()) &&
            confirm("The 'Margin' is now less than Zero - do you want to alter the 'Sell-Cost'?", "Warning",
                    MessageIcon::exclamation)) {
            sellCost.focus();
            return false;
        }
        return passes(changedTermChecks(db_, contract, loaded_));
    }

    ContractType currentType() const
    {
        const auto type = db_[BVTCTYP].by(tags::BVTCTYP1).find(contract.cType);
        return type ? type->row() : ContractType{.code = contract.cType};
    }

    void leave()
    {
        const bool typed = adding_ && (!contract.descrip.isBlank() || !contract.workscope.str().trimmed().isEmpty());
        if (typed && !confirm("You will lose anything you have typed - are you sure you want to exit?", "Are You Sure",
                              MessageIcon::exclamation))
            return;
        close();
    }

    Context& context_;
    Database& db_;
    const bool adding_;
    const bool locked_;
    const Stored<Contract> loaded_;
    Contract contract;
    Text<10> vettedSupplier_;
    Date jobEnd_;
    /// What the display boxes show, as the last recompute worked them out.
    struct Figures {
        Decimal margin, sellVariations, finalValue, approvedTotal, finalCost, totalPayments;
        QString marginPercent;
    } figures_;

    TextField orderNo{"Order No.", contract.code, upperCase};
    TextField job{"Project/Job No.", contract.projectNo, upperCase};
    Shown fullRef{"Full Ref. No.", contract.contractNo, boldText};
    DateField date{"Date", contract.date};
    TextField supplier{"Supplier", contract.supplier, upperCase};
    Button all{"All", [this] { pickAnySupplier(); }};
    TextField description{"Description", contract.descrip, upperCase};
    AmountField sellCost{"'Sell Cost'", contract.budget, money};
    AmountField letValue{"Let Value", contract.letValue, money};
    /// The contract as its variations are stored: under the number that it had when the form opened.
    Contract underItsOwnNumber() const
    {
        Contract own = contract;
        own.code = loaded_.code;
        return own;
    }

    Shown margin{"Margin", figures_.margin, boldText};
    Shown marginPercent{"Margin %", figures_.marginPercent, boldText | noLabel, 6};
    Shown sellVariations{"Sell Cost Variations", figures_.sellVariations};
    Shown finalValue{"Estimated Final Value", figures_.finalValue};
    Shown approvedVariations{"Approved Variations", contract.appValue};
    Shown approvedTotal{"Approved Total", figures_.approvedTotal};
    Shown pendingVariations{"Pending Variations", contract.pndValue};
    Shown finalCost{"E. Final Cost", figures_.finalCost};
    Shown approvedPayments{"Approved Payments", contract.appPay};
    Shown pendingPayments{"Pending Payments", contract.pndPay};
    Shown totalPayments{"Total Payments", figures_.totalPayments};
    Shown retentionHeld{"App. Ret. Amount", contract.retValue};
    Shown firstApproval{"1st Approval", contract.approvedBy, plainStyle, 9};
    Shown firstDate{"Date", contract.approvedDt, plainStyle, 10};
    Shown secondApproval{"2nd Approval", contract.approv2dBy, plainStyle, 9};
    Shown secondDate{"Date", contract.approv2dDt, plainStyle, 10};
    AmountField retention{"Retention %", contract.retPercent, "999.99"};
    AmountField period{"Period", contract.retPeriod, "999"};
    DateField retentionDue{"Retention Due", contract.retDue};
    DateField commence{"Commence Works", contract.startDt};
    DateField complete{"Complete Works", contract.endDt};
    DropDown raisedBy{"RaisedBy", contract.raisedBy, {}, upperCase | typable};
    DropDown director{"Dir. Responsible", contract.signatory, {}, upperCase | typable};
    TextField siteContact{"Site Contact", contract.contact};
    TextField siteTel{"Site Tel./Mobile No.", contract.contactNo, upperCase, 30};
    DropDown costCode{"Cost Code", contract.costCode, {}, upperCase | typable};
    MemoField workscope{"Workscope", contract.workscope, plainStyle, 6};
    MemoField comments{"Comments", contract.comments, plainStyle, 6};
    TickField designResp{"Design Responsibility", contract.designResp};
    TickField labour{"'Labour Only' Sub-Contract ?", contract.labour};
    TickField citb{"Deduct CITB Levy of 1.5%", contract.citbLevy};
    TickField supervision{"Supervision Required (H & Safety)", contract.supervisn};
    SaveButton save{"Save  New Contract", [this] { store(); }};
    QuitButton quit{[this] { leave(); }};
};

} // namespace

std::optional<Stored<Contract>> addContract(Context& context, const ContractType& type)
{
    Stored<Contract> start;
    start.row() = newContract(context.db(), type.code, context.user, context.today());
    return ContractForm(context, type, start, true).ask();
}

std::optional<Stored<Contract>> editContract(Context& context, const Stored<Contract>& shown)
{
    const auto type = context.db()[BVTCTYP].by(tags::BVTCTYP1).find(shown.cType);
    return ContractForm(context, type ? type->row() : ContractType(), shown, false).ask();
}

} // namespace borvantis::contracts
