/*
 * Lists the despatch notes in a grid and starts the forms that add, change, detail and print them.
 * The sort is remembered before a form opens, and afterwards the note is looked up again by its
 * code, so the list shows what is stored now. The find boxes search the table directly and then
 * move the grid to the note found, in the order of their own column. Printing hands the shared
 * document dialog a function that lays out a copy by its number.
 */
#include "common/context.h"
#include "despatch/forms/despatch_forms.h"
#include "despatch/layouts/despatch_note.h"
#include "despatch/rules/despatch.h"
#include "orders/forms/document_print.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "tables/database.h"

namespace borvantis::despatch {
namespace {

class DespatchRegister : public Form {
public:
    explicit DespatchRegister(Context& context)
        : Form(context, "DespatchNotes", "Despatch Notes"), context_(context), db_(context.db())
    {
        const auto notes = db_[BVTDESP];
        // The sortable columns keep their handles, so that a find box can switch the grid to its
        // order. This one sorts by BVTDESP2, while look-ups by code go through BVTDESP1.
        byNumber_ = grid.column("Despatch No.", [](const DespatchNote& note) { return shownReference(note); })
                        .width(20)
                        .sortedBy(notes.by(tags::BVTDESP2));
        byJob_ = grid.column("Job/Project No.", &DespatchNote::projectNo).sortedBy(notes.by(tags::BVTDESP3));
        byRaiser_ = grid.column("Raised By", &DespatchNote::raisedBy).sortedBy(notes.by(tags::BVTDESP4));
        grid.column("Date", &DespatchNote::date);
        grid.column("Delivery Contact", &DespatchNote::contact).width(24).styled(fullWidth);
        grid.column("Delivery Contact No.", &DespatchNote::contactNo);
        grid.onChoose([this] { edit(); });
        connectFinds();
        remove.enabledWhen([this] { return mayDeleteDespatch(context_.user); });
        // Sorting comes first because last depends on the order: the register opens on the last
        // note in number order.
        grid.sortBy(byNumber_);
        grid.last();
        fillScreen();
        layOut(Column{
            grid,
            Row{findNumber, findJob, findRaiser},
            Buttons{add, editButton, details, remove, print, Stretch{}, first, last, quit},
        });
        grid.focus();
    }

private:
    void connectFinds()
    {
        // The number has to match whole, while job and raiser take the first note whose value
        // begins with the text. A blank box leaves both the list and the focus alone.
        findNumber.onLeave([this] {
            if (justified(findNumber_))
                lookedUp(db_[BVTDESP].by(tags::BVTDESP1).find(Text<10>(findNumber_)), byNumber_);
        });
        findJob.onLeave([this] {
            if (justified(findJob_))
                lookedUp(db_[BVTDESP].by(tags::BVTDESP3).startingWith(Text<10>(findJob_)).first(), byJob_);
        });
        findRaiser.onLeave([this] {
            if (!findRaiser_.trimmed().isEmpty())
                lookedUp(db_[BVTDESP].by(tags::BVTDESP4).startingWith(findRaiser_.trimmed()).first(), byRaiser_);
        });
    }

    /// A number or a job is looked for as it is stored, and the box shows it so.
    static bool justified(QString& wanted)
    {
        if (wanted.trimmed().isEmpty())
            return false;
        // Changed in place, as `wanted` is the string behind the box: "12" moves to the right-hand
        // end of the ten places. Unpadded, it would not match the stored form.
        wanted = Text<10>::rightJustified(wanted).str();
        return true;
    }

    /// A note found is shown in the sort of its box; otherwise the list stays as it was.
    void lookedUp(const std::optional<Stored<DespatchNote>>& found, GridColumnHandle sort)
    {
        if (found) {
            grid.sortBy(sort);
            grid.select(found);
        }
        grid.focus();
    }

    /// Stands on the note again after a form, in the sort that was shown.
    void standOn(const Text<10>& code, GridColumnHandle sort)
    {
        grid.sortBy(sort);
        // The note is read afresh by its code, as a form may have changed the row that the grid
        // still holds. A blank code, from an add that was given up, selects nothing new.
        if (!code.isBlank())
            grid.select(db_[BVTDESP].by(tags::BVTDESP1).find(code));
        grid.reload();
        grid.focus();
    }

    void addNote()
    {
        // Taken before the forms run, so that the user returns to the same order. A new note goes
        // straight on to its lines; quitting the header form skips them.
        const GridColumnHandle sort = grid.sortColumn();
        const auto added = runAddDespatch(context_);
        if (added)
            despatchDetails(context_, *added);
        standOn(added ? added->code : Text<10>(), sort);
    }

    /// Runs a form on the current note and stands on it again. Nothing while the register holds no note.
    void onCurrent(const std::function<void(const Stored<DespatchNote>&)>& act)
    {
        const auto note = grid.current();
        if (!note) {
            grid.focus();
            return;
        }
        const GridColumnHandle sort = grid.sortColumn();
        act(*note);
        // The code in this earlier copy still finds the note after editing, because the edit form
        // keeps the number fixed.
        standOn(note->code, sort);
    }

    void edit()
    {
        onCurrent([this](const Stored<DespatchNote>& note) { runEditDespatch(context_, note); });
    }

    void review()
    {
        onCurrent([this](const Stored<DespatchNote>& note) { despatchDetails(context_, note); });
    }

    void printNote()
    {
        onCurrent([this](const Stored<DespatchNote>& note) { prnDespatch(context_, note); });
    }

    void deleteNote()
    {
        const auto note = grid.current();
        // An empty register is caught before the question is asked.
        if (!note || !confirm("Are You Sure", "Delete Despatch Note", MessageIcon::exclamation, Answer::no)) {
            grid.focus();
            return;
        }
        // A note that another workstation deleted first is gone too, which is what the user asked for.
        deleteDespatch(db_, *note, context_.user);
        warn("Despatch Note Deleted", "Done");
        // A plain reload, not standOn: the note to stand on is gone.
        grid.reload();
        grid.focus();
    }

    void backToGrid(const std::function<void()>& act)
    {
        act();
        grid.focus();
    }

    Context& context_;
    Database& db_;
    // The find boxes below are bound to these strings, which therefore have to be declared first.
    QString findNumber_;
    QString findJob_;
    QString findRaiser_;

    Grid<Stored<DespatchNote>> grid{"Notes"};
    GridColumnHandle byNumber_, byJob_, byRaiser_; ///< the sorts that the find boxes show their notes in
    TextField findNumber{"Despatch No.", findNumber_, upperCase, 10};
    TextField findJob{"Job/Project No.", findJob_, upperCase, 10};
    TextField findRaiser{"RaisedBy", findRaiser_, upperCase, 10};
    Button add{"Add Despatch", [this] { addNote(); }, {.key = 'A', .icon = "add"}};
    Button editButton{"Edit  Despatch", [this] { edit(); }, {.key = 'E', .icon = "edit"}};
    Button details{"Review Details", [this] { review(); }, {.key = 'R', .icon = "list"}};
    Button remove{"Delete", [this] { deleteNote(); }, {.key = 'D', .icon = "delete"}};
    PictureButton print{"print", "Print", [this] { printNote(); }};
    PictureButton first{"first", "First", [this] { backToGrid([this] { grid.first(); }); }};
    PictureButton last{"last", "Last", [this] { backToGrid([this] { grid.last(); }); }};
    QuitButton quit;
};

} // namespace

void runDespatchNotes(Context& context)
{
    DespatchRegister(context).run();
}

void prnDespatch(Context& context, const DespatchNote& note)
{
    Database& db = context.db();
    // The layout is given the note's code, not the row passed in, and so works from the database
    // for each copy. The function has its own copy of the code but refers to `context` and `db`,
    // so both must outlive the dialog.
    printDocumentDialog(context,
                        {.name = "PrnDespatch",
                         .caption = "Despatch Print Options",
                         // A copy for the site, one to come back signed, and one for the file.
                         .defaultCopies = [] { return 3; },
                         .layout = [&context, &db, code = note.code](
                                       int copyNo) { return despatchDocument(db, code, copyNo, context.today()); }});
}

} // namespace borvantis::despatch
