/*
 * Runs one form that adds, copies or edits an enquiry and gives back the stored row, or nothing if
 * the user quits. The entry functions differ in the starting row and the act they pass; the act
 * decides which boxes are locked, which checks run and how the row is stored. The boxes are bound
 * to enquiry_, and derive() keeps the fields that depend on others in step. Saving goes through
 * store(), which derives once more, checks, and then saves or adds.
 */
#include "tenders/forms/enquiry_form.h"

#include "common/companions.h"
#include "common/context.h"
#include "common/forms/code_choices.h"
#include "common/forms/documents.h"
#include "common/forms/user_choices.h"
#include "contracts/rules/raising.h"
#include "database/forms/sel_project.h"
#include "platform/forms/kit.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tenders/forms/sel_enquiry.h"
#include "tenders/rules/enquiries.h"

#include <QRegularExpression>

namespace borvantis::tenders {
namespace {

/// Those who may be named as the director responsible.
std::vector<Choice> directorChoices(const TableFolder& db)
{
    // A signatory who is also marked for accounts qualifies only through buySign, which is enough
    // by itself.
    return userChoices(db, [](const UserRecord& user) { return (user.signatory && !user.accounts) || user.buySign; });
}

/// A time as hours and minutes, "14:30", from what was typed: "1430" and "14.30" do too. Nothing when it is no
/// time of that shape; the hours and minutes themselves are not held to a clock, as the letters never were.
std::optional<QString> timeTyped(const QString& typed)
{
    QString digits = typed.trimmed();
    digits.replace('.', ':');
    // "1430" has no colon and more than two characters, so it becomes "14:30"; "930" becomes
    // "9:30" and is padded to "09:30" below. "14" is too short for this, stays without a colon and
    // is refused.
    if (!digits.contains(':') && digits.size() > 2)
        digits.insert(digits.size() - 2, ':');
    // Either side may be short or missing, so "9:" comes out as "09:00", while "12345" has become
    // "123:45" and does not match.
    static const QRegularExpression shape("^(\\d{0,2}):(\\d{0,2})$");
    const auto match = shape.match(digits);
    // An empty box is an empty time and not a mistake. It has to be told apart before the match is
    // tested, as the pattern demands a colon.
    if (digits.isEmpty())
        return QString();
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).rightJustified(2, '0') + ':' + match.captured(2).rightJustified(2, '0');
}

/// One screen for adding, editing and copying: an edit fixes the enquiry's identity and looks nothing up in the
/// companion register; a copy skips the register's check; only an add asks before its typing is thrown away.
class EnquiryForm : public FormFor<Stored<TenderEnquiry>> {
public:
    EnquiryForm(Context& context, EnquiryAct act, const Stored<TenderEnquiry>& start)
        : FormFor(context, formName(act), caption(act)),
          context_(context),
          db_(context.db()),
          act_(act),
          loaded_(start),
          enquiry_(start)
    {
        edits(enquiry_);
        type.hideValues();
        status.hideValues();
        costCode.setChoices(codeChoices(db_, BVTCCOD));
        raisedBy.setChoices(userChoices(db_));
        raisedBy.setEnabled(contracts::maySetRaisedBy(context.user));
        director.setChoices(directorChoices(db_));
        for (Control* box : std::initializer_list<Control*>{&code, &type, &projectNo})
            box->onLeave([this] { derive(); });
        // Besides being handled on leaving the box, a new type is handled at once, so the full
        // reference follows the choice while the user is still in the list.
        type.onChange([this] { derive(); });
        reqTime.onLeave([this] { return timeLeft(); });
        workscope.spellChecked().onLeave([this] { return maxLines(*this, enquiry_.workscope.str(), workscopeLines); });
        comments.spellChecked();
        // Locking these three goes with derive() doing nothing in an edit: a change typed here
        // would not reach the full reference.
        if (isEditing()) {
            for (Control* box : std::initializer_list<Control*>{&code, &type, &projectNo})
                box->setEnabled(false);
        } else {
            projectNo.searchedBy([this] { pick(); }, "Select a Job or Enquiry");
        }
        layOut(Column{
            Row{
                Fields{code, type, projectNo, fullRef, description, costCode},
                Fields{raisedDt, status, reqDate, reqTime, raisedBy, director},
            },
            Row{Column{workscope}, Column{comments}},
            Buttons{save, Stretch{}, quit},
        });
        // Run once before the user touches anything, so that a new or copied enquiry opens with
        // its full reference already made up.
        derive();
        if (isEditing())
            workscope.focus();
        else if (act_ == EnquiryAct::copy)
            costCode.focus();
        else
            projectNo.focus();
    }

private:
    static QString formName(EnquiryAct act)
    {
        return act == EnquiryAct::add    ? "AddTenderEnquiry"
               : act == EnquiryAct::edit ? "EditTenderEnquiry"
                                         : "CopyTenderEnquiry";
    }
    static QString caption(EnquiryAct act)
    {
        return act == EnquiryAct::add    ? "Add Tender Enquiry"
               : act == EnquiryAct::edit ? "Edit Tender Enquiry"
                                         : "Copy Tender Enquiry";
    }

    bool isEditing() const { return act_ == EnquiryAct::edit; }

    /// The number and the job are held right-justified, the full reference follows them, and a new enquiry
    /// without a description takes its site from the companion register.
    void derive()
    {
        if (isEditing())
            return;
        // Both numbers are justified first because the full reference is put together from them.
        enquiry_.code = Text<10>::rightJustified(enquiry_.code.str());
        enquiry_.projectNo = Text<10>::rightJustified(enquiry_.projectNo.str());
        enquiry_.tenderNo = tenderNoOf(enquiry_.code, enquiry_.type, enquiry_.projectNo);
        // A description that is there is never overwritten, whether it was typed, copied or taken
        // from the register for a job number entered earlier.
        if (!enquiry_.descrip.isBlank() || enquiry_.projectNo.isBlank())
            return;
        // The type is part of the look-up along with the number. Without an entry the description
        // stays blank.
        if (const auto entry = JobRegister(db_).entry(enquiry_.type, enquiry_.projectNo))
            enquiry_.descrip = entry->location.trimmed().toUpper();
    }

    bool timeLeft()
    {
        // On a refusal the typed text stays as it was; otherwise it is replaced by the padded
        // form, so "9.5" turns into "09:05".
        const auto time = timeTyped(enquiry_.reqTime.str());
        if (!time) {
            warn("Please enter the time as hours and minutes, such as 12:00");
            return false;
        }
        enquiry_.reqTime = *time;
        return true;
    }

    void pick()
    {
        if (!JobRegister(db_).isPresent())
            return;
        // The type chosen so far decides the list: projects for a job, tender enquiries for
        // anything else.
        const auto picked = enquiry_.type == onJob ? database::selProject(context_, enquiry_.projectNo)
                                                   : selEnquiry(context_, enquiry_.projectNo);
        // Leaving the list without a choice, or with a blank one, keeps the number that was in the
        // box.
        if (picked && !picked->isBlank())
            projectNo.enter(*picked);
    }

    void quitting()
    {
        // A description filled in from the register counts as well, so the question can come up
        // before the user has typed one. The other boxes do not count.
        if (act_ == EnquiryAct::add && (!enquiry_.descrip.isBlank() || !enquiry_.workscope.isEmpty()) &&
            !confirm("You will lose anything you have typed - are you sure you want to exit?", "Are You Sure",
                     MessageIcon::exclamation))
            return;
        close();
    }

    void store()
    {
        // The checks must see the justified numbers and the matching reference even if no box has
        // been left since the last change.
        derive();
        if (!passes(enquiryChecks(enquiry_, act_)))
            return;
        if (isEditing()) {
            // The row as opened goes along with the changed one. Nothing coming back means the
            // enquiry has gone; the form then stays open after the warning, since finish() is not
            // reached.
            if (const auto saved = saveEnquiry(db_, {loaded_, enquiry_}, context_.user))
                finish(*saved);
            else
                warn(enquiryGoneText(enquiry_.code));
            return;
        }
        if (act_ == EnquiryAct::add && !passes(companionChecks(JobRegister(db_), enquiry_)))
            return;
        const auto added = addEnquiry(db_, enquiry_, act_, context_.user);
        // The number was given to another enquiry in the meantime. The next one is put in the box
        // and the reference made again from it, but nothing is stored until the user saves once
        // more.
        if (const auto* taken = std::get_if<orders::NumberTaken>(&added)) {
            warn(taken->text);
            enquiry_.code = taken->next;
            derive();
            code.focus();
            return;
        }
        finish(std::get<Stored<TenderEnquiry>>(added));
    }

    Context& context_;
    Database& db_;
    // Must stay above the save button, whose caption calls isEditing() while the members are being
    // initialised. The row must likewise stay above the boxes bound to it.
    EnquiryAct act_;
    // Never changed after the form opens; the boxes work on enquiry_, so an edit can hand over
    // both states.
    Stored<TenderEnquiry> loaded_;
    TenderEnquiry enquiry_;

    TextField code{"Tender Enquiry No.", enquiry_.code, upperCase | rightJustified};
    DropDown type{"Type", enquiry_.type, enquiryTypeChoices()};
    TextField projectNo{"Project/Job No.", enquiry_.projectNo, upperCase | rightJustified};
    Shown fullRef{"Full Ref. No.", enquiry_.tenderNo, boldText};
    TextField description{"Description", enquiry_.descrip, upperCase};
    DropDown costCode{"Cost Code", enquiry_.costCode, {}, upperCase | typable};
    DateField raisedDt{"Date Raised", enquiry_.raisedDt};
    DropDown status{"Status", enquiry_.status, enquiryStatusChoices()};
    DateField reqDate{"Date Required", enquiry_.reqDate};
    TextField reqTime{"Time ", enquiry_.reqTime};
    DropDown raisedBy{"RaisedBy", enquiry_.raisedBy, {}, upperCase | typable};
    DropDown director{"Dir. Responsible", enquiry_.signatory, {}, upperCase | typable};
    MemoField workscope{"Workscope", enquiry_.workscope, plainStyle, 8};
    MemoField comments{"Comments", enquiry_.comments, plainStyle, 8};
    SaveButton save{isEditing() ? "Save Changes" : "Save & Enter Tenderers", [this] { store(); }, 'S'};
    QuitButton quit{[this] { quitting(); }};
};

} // namespace

std::optional<Stored<TenderEnquiry>> addTenderEnquiry(Context& context)
{
    // The number proposed here is not final, as another user may take it before this form is
    // saved; store() deals with that.
    const Stored<TenderEnquiry> start{newEnquiry(context.db(), context.user, context.today())};
    return EnquiryForm(context, EnquiryAct::add, start).ask();
}

std::optional<Stored<TenderEnquiry>> copyTenderEnquiry(Context& context, const TenderEnquiry& source)
{
    const Stored<TenderEnquiry> start{copiedEnquiry(context.db(), source, context.user)};
    return EnquiryForm(context, EnquiryAct::copy, start).ask();
}

std::optional<Stored<TenderEnquiry>> editTenderEnquiry(Context& context, const Stored<TenderEnquiry>& enquiry)
{
    return EnquiryForm(context, EnquiryAct::edit, enquiry).ask();
}

} // namespace borvantis::tenders
