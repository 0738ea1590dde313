/*
 * Adds a supplier or edits one through a single form class, whose controls are bound to the
 * members of one in-memory record. Whether a loaded row is present decides between the two: it
 * sets the title, locks the code and goes along to the save. Saving runs from the test for a blank
 * code, through the tidying of the email and the rule checks, to saveParty, and the form is
 * accepted only when that gives a code back. The two functions at the end build the form, run it
 * and turn its saved code into their own results.
 */
#include "suppliers/forms/supplier_form.h"

#include "common/context.h"
#include "common/forms/code_choices.h"
#include "common/forms/user_choices.h"
#include "platform/forms/kit.h"
#include "suppliers/forms/party_form.h"
#include "suppliers/rules/supplier_record.h"
#include "suppliers/rules/supplier_writes.h"
#include "tables/database.h"

namespace borvantis::suppliers {

// The choices come out in the order of the codes given, and an empty list gives no choices.
std::vector<Choice> choicesOf(const std::vector<CodeText>& codes)
{
    std::vector<Choice> choices;
    for (const auto& [code, text] : codes)
        choices.push_back({code, text});
    return choices;
}

namespace {

/// The add and edit forms are twins: the same fields, pages and checks.
class SupplierForm : public Form {
public:
    // The base class is initialised before loaded_, so the titles test the argument before it is
    // moved from. The body works on loaded_ from then on.
    SupplierForm(Context& context, std::optional<Stored<Supplier>> loaded, SupplierFormUse use)
        : Form(context, loaded ? "EditSupplier" : "AddSupplier",
               loaded ? "Editting Supplier Details" : "Adding Supplier Details"),
          context_(context),
          loaded_(std::move(loaded)),
          use_(use),
          mayRestrict_(context.user.hasAnyAuthority())
    {
        edits(record);
        if (loaded_) {
            // The form edits a copy. loaded_ keeps the row as it was read, because the save needs
            // both the old and the new values.
            record = *loaded_;
            // Suppliers carried over from before reviews were recorded have no status that may be chosen.
            if (record.qaStatus == "OK")
                record.qaStatus = {};
        }
        const Database& db = context.db();
        costCode_.setChoices(codeChoices(db, BVTCCOD));
        qaBy_.setChoices(userChoices(db));
        qaStatus_.setChoices(choicesOf(qaStatuses()));
        for (DropDown* list : {&iso14001_, &iso9001_, &ohsas18001_})
            list->setChoices(choicesOf(isoStatuses())).hideValues();
        subCompet_.setChoices(choicesOf(competencyStatuses())).hideValues();
        // The code can be typed only when adding. In an edit that found no row it is locked as
        // well, so it stays blank and save() stops there.
        fields_.code.setReadOnly(loaded_.has_value());
        // The Exempt button is in this list because it writes both tax fields itself, so disabling
        // the fields alone would not keep a user without authority from changing them.
        for (Control* restricted :
             std::initializer_list<Control*>{&insurance_, &insurExp_, &taxExmpt_, &taxExp_, &taxExempt_})
            restricted->setEnabled(mayRestrict_);
        // Each address fills the other, so it does not matter which of the two is entered first.
        fields_.invAddress.onLeave([this] { copyAddress(record.invAddress, record.delAddress); });
        fields_.delAddress.onLeave([this] { copyAddress(record.delAddress, record.invAddress); });
        comments_.spellChecked("Terms Agreed");
        pages.of({{"Address & Contacts",
                   fields_.addressPage({Fields{Row{fields_.contact, fields_.contPos}, Row{fields_.tfNo, fields_.tfNo2},
                                               Row{fields_.mobNo, fields_.mobNo2}, fields_.faxNo, fields_.email}})},
                  {"Tax / Insurance Details", taxPage()},
                  {"ISO / H & S / Competency", qualityPage()}});
        layOut(fields_.around(pages, save_, quit_));
        fields_.description.setWidth(36);
        fields_.focusFirst(loaded_.has_value());
    }

    Supplier record;
    Pages pages;
    std::optional<Text<10>> saved;

private:
    Item taxPage()
    {
        return Column{
            Fields{vatNo_, costCode_, Row{emplIns_, emplExp_}, Row{insurance_, insurExp_},
                   Row{taxExmpt_, taxExp_, taxExempt_}, Row{piDetails_, piExp_}, piValue_},
            comments_,
        };
    }

    Item qualityPage()
    {
        return Row{
            Fields{qaBy_, qaStatus_, qaRevw_, iso14001_, iso9001_, ohsas18001_, subCompet_},
            Column{Fields{hsRevw_, Row{hsAdvisor_, hsExempt_, hsNote_}, hsTelNo_, Row{wmRegNo_, wasteNa_}}, subcSent_,
                   Stretch{}},
        };
    }

    // Fills a blank address from the other and leaves one that holds text alone. With only the
    // invoice address entered, the delivery address becomes the same; a later change to the
    // invoice address does not follow through, as the delivery address is no longer blank.
    static void copyAddress(const Memo& from, Memo& to)
    {
        if (to.isBlank())
            to = from;
    }

    void save()
    {
        if (record.code.isBlank()) {
            warn("Company Ref. Must Be Entered", "Error");
            fields_.code.focus();
            return;
        }
        // The email is put in its normal form before the checks, so that what is checked is also
        // what is written.
        record.email = normalisedEmail(record.email.str());
        // The second argument is false while a tender enquiry is being prepared, which is when the
        // quality details are not asked for.
        if (!passes(supplierChecks(record, !use_.tenderRegisterOpen)))
            return;
        Database& db = context_.db();
        const User& user = context_.user;
        // Both ways of writing are handed over with the row as loaded and the record as edited.
        // Only the adding one is told of the tender register.
        saved = saveParty(
            loaded_, record,
            [&](const Supplier& added) { return addSupplier(db, user, added, use_.tenderRegisterOpen); },
            [&](const Edit<Supplier>& edit) { return editSupplier(db, user, edit); });
        // accept() is not reached from here, so the form stays open with the user's entries still
        // in record.
        if (!saved) {
            warn("Company Details Have Vanished!", "Error");
            return;
        }
        accept();
    }

    Context& context_;
    std::optional<Stored<Supplier>> loaded_;
    SupplierFormUse use_;
    bool mayRestrict_;

    // The controls below are bound to members of record as they are constructed, so record must
    // stay declared above them.
    PartyFields<Supplier> fields_{record};

    TextField vatNo_{"VAT Reg No.", record.vatNo, upperCase};
    DropDown costCode_{"'Default' Cost Code", record.costCode, {}, upperCase | typable};
    TextField emplIns_{"Employers Insurance", record.emplIns};
    DateField emplExp_{"Expiry", record.emplExp, noCalendarButton};
    TextField insurance_{"Insurance (Public Limit)", record.insurance};
    DateField insurExp_{"Expiry", record.insurExp, noCalendarButton};
    TextField taxExmpt_{"U.T.R.", record.taxExmpt};
    DateField taxExp_{"Expiry", record.taxExp, noCalendarButton};
    // Sets the marker and the expiry together, so that an old date does not stay beside the
    // marker.
    Button taxExempt_{"Exempt", [this] {
                          record.taxExmpt = exemptMarker;
                          record.taxExp = exemptExpiry();
                      }};
    TextField piDetails_{"P. Indemnity Cover", record.piDetails, fullWidth};
    DateField piExp_{"Expiry", record.piExp, noCalendarButton};
    TextField piValue_{"P. Indemnity Limit", record.piValue};
    MemoField comments_{"Terms Agreed / Comments", record.comments, plainStyle, 5};

    DropDown qaBy_{"Reviewed by", record.qaBy, {}, upperCase | typable};
    DropDown qaStatus_{"QA Status", record.qaStatus, {}, upperCase | typable};
    // Only the review date has its calendar button; the shortcut menu reaches the calendar from the others.
    DateField qaRevw_{"Date Reviewed", record.qaRevw};
    DropDown iso14001_{"ISO 14001", record.iso14001};
    DropDown iso9001_{"ISO 9001", record.iso9001};
    DropDown ohsas18001_{"OHSAS18001", record.ohsas18001};
    DropDown subCompet_{"Sub-Con. Competency Form", record.subCompet};
    DateField hsRevw_{"H&S Policy Last Reviewed", record.hsRevw, noCalendarButton};
    TickField subcSent_{"Sub-Contractor Competency form sent out", record.subcSent};
    TextField hsAdvisor_{"H&S Advisor", record.hsAdvisor};
    // Replaces whatever was typed in both advisor fields, not only in the name.
    Button hsExempt_{"Exempt", [this] {
                         record.hsAdvisor = exemptMarker;
                         record.hsTelNo = notApplicable;
                     }};
    Label hsNote_{"(Supplier < 4 Employees)", mutedText};
    TextField hsTelNo_{"H&S Advisor Contact Tel. No.", record.hsTelNo};
    TextField wmRegNo_{"Waste Carrier Reg. No.", record.wmRegNo, upperCase};
    Button wasteNa_{"N/A", [this] { record.wmRegNo = notApplicable; }};

    SaveButton save_{"Save", [this] { save(); }, 'S'};
    QuitButton quit_;
};

} // namespace

// The result is read from the form's saved code, which is still empty if the user quits before a
// save gets through.
std::optional<Text<10>> addSupplierDetails(Context& context, SupplierFormUse use)
{
    SupplierForm form(context, std::nullopt, use);
    form.run();
    return form.saved;
}

// The form is given a filled optional whether or not the code was found, since it takes an empty
// one to mean that a supplier is being added.
bool editSupplierDetails(Context& context, const Text<10>& code, SupplierFormUse use)
{
    auto loaded = context.db()[BVTSUPP].by(&Supplier::code).find(code);
    // A code that names no supplier shows blank fields, and its save stops at the missing code.
    SupplierForm form(context, loaded ? std::move(loaded) : std::optional(Stored<Supplier>{}), use);
    return form.run() && form.saved;
}

} // namespace borvantis::suppliers
