/*
 * Shows a supplier's details before it is accepted for work, with the findings against it. The
 * constructor works in a fixed order: it loads the supplier, weighs it with findingsFor(), passes
 * the outcome to settle() and then ties the ink of the flagged fields to the findings.
 * sureToAccept() may put one more question, and supplierDetails() returns the answer of the form's
 * run. Only the default cost code can be changed on this form, and it has its own save button.
 */
#include "suppliers/forms/supplier_details.h"

#include "common/colours.h"
#include "common/context.h"
#include "common/forms/code_choices.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/details_check.h"
#include "suppliers/forms/party_form.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/rules/narratives.h"
#include "suppliers/rules/supplier_findings.h"
#include "suppliers/rules/supplier_writes.h"

namespace borvantis::suppliers {
namespace {

// The text for a stored code, or the trimmed code itself when the set lacks it, so that an unknown
// value stays visible.
QString textOf(const std::vector<CodeText>& codes, const Text<1>& value)
{
    for (const auto& [code, text] : codes) {
        if (value == code)
            return text;
    }
    return value.trimmed();
}

class SupplierDetails : public DetailsCheck {
public:
    SupplierDetails(Context& context, const SupplierCheck& check)
        : DetailsCheck(context, "SupplierDetails", "Supplier", {PartyType::supplier, check.supplier}), db_(context.db())
    {
        const auto found = db_[BVTSUPP].by(&Supplier::code).find(check.supplier);
        // Assigned in place because the Shown fields below refer to supplier_. A code that is not
        // found leaves a blank supplier, and the checks still run on it.
        supplier_ = found ? Supplier(*found) : Supplier{};
        // A separate copy for the drop-down, so choosing another code leaves supplier_ as it was
        // loaded.
        costCode_ = supplier_.costCode;
        const Work work{check.projectNo, check.contractCode, check.jobEnd};
        findings_ = findingsFor(supplier_, alreadyLetOnJob(db_, check.supplier, work), work,
                                supplierRedCard(db_, check.supplier, context.today()), context.today(),
                                context.project.dateOrder);
        settle(findings_.text, findings_.blocks, findings_.alreadyLet);
        costCodeBox_.setChoices(codeChoices(db_, BVTCCOD));
        saveCostCode_.setVisible(context.user.hasAnyAuthority());
        // Pairs each box with the finding that reddens it; a new Flagged value needs an entry here
        // to show.
        const std::pair<Shown*, Flagged> flagged[] = {
            {&emplIns_, Flagged::emplIns},     {&emplExp_, Flagged::emplExp},   {&insurance_, Flagged::insurance},
            {&insurExp_, Flagged::insurExp},   {&taxExp_, Flagged::taxExp},     {&hsRevw_, Flagged::hsRevw},
            {&wmRegNo_, Flagged::wmRegNo},     {&iso14001_, Flagged::iso14001}, {&iso9001_, Flagged::iso9001},
            {&subCompet_, Flagged::subCompet},
        };
        for (const auto& item : flagged) {
            // Copied out for the lambda, which the field keeps and may call after this loop has
            // ended.
            const Flagged field = item.second;
            item.first->inkedBy([this, field] { return inkOf(field); });
        }
        layOut(Column{
            Row{Fields{shown_.code, shown_.desc, Row{shown_.contact, shown_.contPos}, Row{shown_.tfNo, shown_.tfNo2},
                       Row{shown_.mobNo, shown_.mobNo2}, shown_.faxNo, shown_.email, shown_.vatNo,
                       Row{costCodeBox_, saveCostCode_}},
                Fields{Row{emplIns_, emplExp_}, Row{insurance_, insurExp_}, Row{taxExmpt_, taxExp_}, hsRevw_,
                       hsAdvisor_, hsTelNo_, Row{shown_.qaBy, shown_.qaRevw}, shown_.qaStatus, wmRegNo_, iso14001_,
                       iso9001_, subCompet_}},
            findingsBox(),
            buttons({hsRecord_}),
        });
    }

private:
    // An unflagged field gets the invalid QColor, which names no colour of its own.
    QColor inkOf(Flagged field) const { return findings_.flagged.contains(field) ? QColor(Qt::red) : QColor(); }

    bool sureToAccept() override
    {
        // When nothing was already let, the left side is true and no question is put; otherwise
        // the user's answer decides.
        return !findings_.alreadyLet ||
               confirm("There is an Important Comment about this supplier, are you sure you want to accept them?",
                       "Potential Problem", MessageIcon::exclamation);
    }

    Database& db_;
    Supplier supplier_;
    PartyShown<Supplier> shown_{supplier_};
    Code costCode_;
    Findings findings_;

    DropDown costCodeBox_{"'Default' Cost Code", costCode_};
    // Writes at the press, whether or not the supplier is then accepted.
    Button saveCostCode_{"Save Cost Code", [this] { saveCostCode(db_, context_.user, supplier_.code, costCode_); }};
    Shown emplIns_{"Employers Insurance ", supplier_.emplIns, plainStyle, 24};
    Shown emplExp_{"Expiry", supplier_.emplExp};
    Shown insurance_{"Insurance (Public Limit)", supplier_.insurance, plainStyle, 24};
    Shown insurExp_{"Expiry", supplier_.insurExp};
    Shown taxExmpt_{"U.T.R.", supplier_.taxExmpt, plainStyle, 24};
    Shown taxExp_{"Expiry", supplier_.taxExp};
    Shown hsRevw_{"H&S Policy Last Reviewed", supplier_.hsRevw};
    Shown hsAdvisor_{"H&S Advisor", supplier_.hsAdvisor};
    Shown hsTelNo_{"H&S Advisor Contact Tel. No.", supplier_.hsTelNo};
    Shown wmRegNo_{"Waste Carrier Reg. No.", supplier_.wmRegNo};
    Shown iso14001_{"ISO 14001", [this] { return textOf(isoStatuses(), supplier_.iso14001); }, plainStyle, 24};
    Shown iso9001_{"ISO 9001", [this] { return textOf(isoStatuses(), supplier_.iso9001); }, plainStyle, 24};
    Shown subCompet_{"Sub Con. Compet. Form", [this] { return textOf(competencyStatuses(), supplier_.subCompet); },
                     plainStyle, 24};
    Button hsRecord_{"Supplier H & S Record", [this] { runSupplierHsRecord(context_, supplier_.code); }};
};

} // namespace

bool supplierDetails(Context& context, const SupplierCheck& check)
{
    return SupplierDetails(context, check).run();
}

} // namespace borvantis::suppliers
