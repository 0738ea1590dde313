/*
 * Collects the header of a despatch note, new or stored, in one form. The fields write to a
 * working copy of the note, and the delivery block shares the job, description, address and
 * instructions in it. Leaving a field runs the look-up that goes with it: the job for its delivery
 * details, the raiser and the site contact for their telephone numbers. Save adjusts and checks
 * the copy, then adds the note or changes the stored one, and finish ends the form with the
 * result.
 */
#include "common/context.h"
#include "common/forms/code_choices.h"
#include "common/forms/user_choices.h"
#include "common/text_functions.h"
#include "despatch/forms/despatch_forms.h"
#include "despatch/rules/despatch.h"
#include "orders/forms/delivery_block.h"
#include "orders/rules/delivery.h"
#include "tables/database.h"
#include "tables/suppliers.h"
#include "tables/users.h"
#include "users/forms/sel_user.h"

namespace borvantis::despatch {
namespace {

std::vector<Choice> statusChoices()
{
    const auto& choices = orders::statusChoices();
    return {choices.begin(), choices.end()};
}

QString contactNoOf(const UserRecord& user)
{
    return telPref(user.mobile.str(), user.telNo.str());
}

enum class Act { add, edit };

/// The add and the edit form of a note. Editing fixes the number; everything else is the same.
class DespatchForm : public FormFor<Stored<DespatchNote>> {
public:
    DespatchForm(Context& context, Act act, const Stored<DespatchNote>& loaded)
        : FormFor(context, act == Act::add ? "AddDespatch" : "EditDespatch",
                  act == Act::add ? "Add Despatch Note" : "Edit Despatch Note"),
          context_(context),
          db_(context.db()),
          act_(act),
          loaded_(loaded),
          note_(loaded),
          delivery_(context, {note_.projectNo, note_.descrip, note_.delAddr, note_.delInstr, unusedRequired_}, {})
    {
        edits(note_);
        code.setEnabled(isAdding());
        code.onLeave([this] { refreshJob(); });
        delivery_.job.onLeave([this] { refreshJob(); });
        raisedBy.onLeave([this] { findRaiser(); });
        contact.searchedBy([this] { pickSiteContact(); }, "Select a User");
        contact.onLeave([this] { findSiteContact(); });
        comments.spellChecked();
        status.hideValues();
        layOut(Column{
            Fields{code, delivery_.job, fullRef, date},
            Fields{delivery_.description},
            Row{delivery_.addressWithButtons(), delivery_.instructions},
            comments,
            // The cost code and the status come last: most notes keep what they open with.
            Row{Fields{raisedBy, raisedTel}, Fields{contact, contactNo}, Fields{costCode, status}},
            Buttons{save, Stretch{}, quit},
        });
        delivery_.job.focus();
        // The edit form asks at once whether a job's changed site should replace what the note holds.
        onOpen([this] { refreshJob(); });
    }

private:
    bool isAdding() const { return act_ == Act::add; }

    void refreshJob()
    {
        // justify comes before the delivery block reads the job, just as store puts it before the
        // checks.
        justify(note_);
        delivery_.takeFromJob(orders::JobChange::ask);
    }

    /// The first user whose reference begins with what was typed, whose number is then the raiser's.
    void findRaiser()
    {
        // A blank leaves the number alone, but a text that fits no user empties it. Typing "JS"
        // takes the number of the first reference that begins so, such as "JSMITH"; the typed text
        // itself is not completed here.
        const QString typed = note_.raisedBy.trimmed();
        if (typed.isEmpty())
            return;
        const auto user = db_[BVTUSER].by(tags::BVTUSER1).startingWith(typed).first();
        note_.raisedTel = user ? contactNoOf(*user) : QString();
    }

    void pickSiteContact()
    {
        if (const auto picked = users::selUser(context_, {.siteContact = note_.contact.trimmed()})) {
            // The name is entered before the number is set, so the picked user's number is the one
            // that remains, whatever entering the name sets off.
            contact.enter(picked->fullName);
            note_.contactNo = picked->contactNo;
        }
    }

    void findSiteContact()
    {
        // A name without a match leaves the number as it is, unlike findRaiser, which empties it.
        if (const auto number = orders::siteContactNumber(db_, note_.contact.str()))
            note_.contactNo = *number;
    }

    void store()
    {
        // Save does not rely on a leave handler having run: the note is adjusted again before it
        // is checked.
        justify(note_);
        if (!passes(despatchChecks(db_, note_, isAdding())))
            return;
        if (!isAdding()) {
            // The row as loaded goes along with the edited one. If nothing comes back, the form
            // stays open with what was typed.
            if (const auto saved = saveDespatch(db_, {loaded_, note_}))
                finish(*saved);
            else
                warn("The underlying despatch note seems to have been deleted");
            return;
        }
        const auto added = addDespatch(db_, note_);
        // If the number is taken, the form keeps the other entries, puts in the next number and
        // waits for another Save, so that the user sees the new number before it is used.
        if (const auto* taken = std::get_if<orders::NumberTaken>(&added)) {
            warn(taken->text);
            note_.code = taken->next;
            justify(note_);
            code.focus();
            return;
        }
        finish(std::get<Stored<DespatchNote>>(added));
    }

    Context& context_;
    Database& db_;
    Act act_;
    Stored<DespatchNote> loaded_;
    // The fields and the delivery block refer to parts of this copy, so it must stay ahead of them
    // in the declarations, and so must `unusedRequired_`.
    DespatchNote note_;
    Date unusedRequired_; ///< a note has its despatch date, and no date required

    TextField code{"Despatch No.", note_.code, upperCase | rightJustified | digitsOnly};
    orders::DeliveryBlock delivery_;
    Shown fullRef{"Full Ref. No.", note_.despNo, boldText};
    DateField date{"Date", note_.date};
    MemoField comments{"Comments", note_.comments, plainStyle, 3};
    DropDown raisedBy{"Raised By", note_.raisedBy, userChoices(db_), upperCase | typable};
    TextField raisedTel{"Tel./ Mobile No.", note_.raisedTel, upperCase};
    TextField contact{"Site Contact", note_.contact};
    TextField contactNo{"Site Tel./Mobile No.", note_.contactNo, upperCase};
    DropDown costCode{"Cost Code", note_.costCode, codeChoices(db_, BVTCCOD), upperCase | typable};
    DropDown status{"Status", note_.status, statusChoices()};
    // The caption calls isAdding, so `act_` has to be initialised by then.
    SaveButton save{isAdding() ? "Save Despatch Note & Enter Items" : "Save Changes to Despatch Note",
                    [this] { store(); }, 'S'};
    QuitButton quit;
};

} // namespace

std::optional<Stored<DespatchNote>> runAddDespatch(Context& context)
{
    // The form opens on a note made up from the current user and today's date; addDespatch stores
    // it when the user saves.
    const Stored<DespatchNote> note{newDespatchNote(context.db(), context.user.nameRef, context.today())};
    return DespatchForm(context, Act::add, note).ask();
}

std::optional<Stored<DespatchNote>> runEditDespatch(Context& context, const Stored<DespatchNote>& note)
{
    return DespatchForm(context, Act::edit, note).ask();
}

} // namespace borvantis::despatch
