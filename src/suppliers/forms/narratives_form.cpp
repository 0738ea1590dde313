/*
 * Lists the narratives of one party and lets the user add, edit, delete and copy them out. An act
 * that changes a narrative first goes through passRedCard(), and the Authority it gives is handed
 * on to the rule that does the writing. The alert in the rule's result goes to mail(), and the
 * grid is loaded again from the table. Adding and editing share NarrativeEntry, which knows
 * nothing of the table and passes the entry to a callback.
 */
#include "common/context.h"
#include "common/forms/documents.h"
#include "platform/forms/grid.h"
#include "platform/forms/kit.h"
#include "platform/os/paths.h"
#include "suppliers/forms/supplier_extras.h"
#include "suppliers/rules/narratives.h"
#include "tables/parameters.h"
#include "users/forms/approval_signatory.h"

#include <thread>

namespace borvantis::suppliers {
namespace {

using namespace std::chrono_literals;

// Taken from narrativeStatuses() in its own order, so a status added there shows up in the form
// without a change here.
std::vector<Choice> statusChoices()
{
    std::vector<Choice> choices;
    for (const auto& [code, text] : narrativeStatuses())
        choices.push_back({code, text});
    return choices;
}

/// The add and edit forms share one layout; `save` runs the rule and may refuse, keeping the form open.
class NarrativeEntry : public Form {
public:
    NarrativeEntry(Context& context, const QString& caption, NewNarrative start,
                   std::function<void(const NewNarrative&)> save)
        : Form(context, caption.simplified().remove(' '), caption), entry(std::move(start)), save_(std::move(save))
    {
        edits(entry);
        status_.setChoices(statusChoices()).hideValues();
        text_.spellChecked("Narrative");
        layOut(Column{
            Item("Do not use this facility to make personal deflamatory remarks or any other comments that you would "
                 "not be prepared to discuss with the supplier.",
                 redText | fullWidth),
            Fields{status_},
            text_,
            Buttons{saveButton_, Stretch{}, quit_},
        });
        text_.focus();
    }

    NewNarrative entry;

private:
    void store()
    {
        // An entry that fails its checks never reaches save_. accept() comes last because save_
        // may throw, and then the form must not count as saved.
        if (!passes(narrativeChecks(entry)))
            return;
        save_(entry);
        accept();
    }

    std::function<void(const NewNarrative&)> save_;
    DropDown status_{"General Status", entry.status};
    MemoField text_{"Narrative", entry.text, plainStyle, 10};
    SaveButton saveButton_{"Save Comment", [this] { store(); }};
    QuitButton quit_{{}, "Close"};
};

// Keeps its own copy of the text, so it doesn't depend on the grid's row while it is open.
class ShowComment : public Form {
public:
    ShowComment(Desk& desk, QString text) : Form(desk, "ShowComment", "Narrative"), text_(std::move(text))
    {
        box_.setReadOnly();
        layOut(Column{box_, Buttons{close_}});
    }

private:
    QString text_;
    MemoField box_{"Narrative", text_, noLabel, 16};
    QuitButton close_{{}, "Close"};
};

class Narratives : public Form {
public:
    Narratives(Context& context, Party party)
        : Form(context, "Narratives", "Narratives"), context_(context), db_(context.db()), party_(party)
    {
        grid.column("Comments",
                    [this](const Narrative& row) {
                        return Cell::wrapped(narrativeLine(row, context_.project.dateOrder).left(250));
                    })
            .styled(fullWidth)
            .width(70);
        grid.setRowLines(4);
        grid.setRowsWanted(5);
        grid.onChoose([this] {
            if (const auto row = grid.current())
                ShowComment(context_, narrativeLine(*row, context_.project.dateOrder)).run();
        });
        // Set before load(), so that a row change made by the first showing is not missed.
        grid.onRowChange([this] { rowChanged(); });
        load();
        layOut(Column{
            grid,
            Item("Double Click on the comments to see them in full (only the first 255 characters are shown in the "
                 "grid).",
                 mutedText),
            Buttons{add_, edit_, delete_, copyAll_, Stretch{}, close_},
        });
    }

    Grid<Stored<Narrative>> grid{"Narratives"};

private:
    void load() { grid.show(narrativesOf(db_, party_)); }

    void rowChanged()
    {
        const auto row = grid.current();
        // The two rights differ: a signatory or super user may delete anyone's comment, while
        // editing is for the one who raised it, whatever his rank. With no current row both
        // buttons are off.
        delete_.setEnabled(row && (context_.user.signatory || context_.user.superUser));
        edit_.setEnabled(row && row->raisedBy == context_.user.nameRef);
    }

    /// Under a red card only a signatory who gives his password goes on.
    std::optional<Authority> passRedCard(NarrativeAct act)
    {
        // The first of the party's narratives alone decides whether there is a red card. Without
        // one, a default Authority goes back and no password is asked for.
        if (!isRedCard(narrativesRows(db_, party_.type, party_.code).first()))
            return Authority{};
        // The order matters: a user who is no signatory is refused without being shown the
        // password form.
        if (context_.user.signatory && users::approvalSignatory(context_))
            return Authority{.passwordGiven = true};
        warn(signatoryNeededText(act));
        return std::nullopt;
    }

    void mail(const QString& alert)
    {
        quickEmail(context_, getNotesByRef(db_, parameter::valueAndNarrativeMail), alert);
    }

    void add()
    {
        // Asked before the form opens, so that nobody writes a comment only to be refused at the
        // end.
        const auto authority = passRedCard(NarrativeAct::add);
        if (!authority)
            return;
        // The rule takes its pause as a function, as it takes the clock. This one holds up the
        // calling thread for a quarter of a second each time it is called.
        const auto wait = [] { std::this_thread::sleep_for(250ms); };
        NarrativeEntry form(context_, "Add Narrative", {.status = "OK"}, [&](const NewNarrative& entry) {
            const auto saved = addNarrative(db_, context_.user, party_, entry, context_.clock, wait, *authority,
                                            context_.project.dateOrder);
            mail(saved.alert);
        });
        // Only an accepted form has written anything, so leaving it otherwise keeps the grid and
        // its current row as they are.
        if (form.run()) {
            load();
            grid.first();
        }
    }

    void edit()
    {
        const auto row = grid.current();
        if (!row)
            return;
        const auto authority = passRedCard(NarrativeAct::edit);
        if (!authority)
            return;
        NarrativeEntry form(context_, "Edit Narrative", {.status = row->nStatus, .text = row->comments.str()},
                            [&](const NewNarrative& entry) {
                                const auto saved = editNarrative(db_, context_.user, *row, entry, *authority,
                                                                 context_.project.dateOrder);
                                // An empty result means the narrative is gone. Throwing leaves
                                // store() in NarrativeEntry before its accept(), and no alert is
                                // mailed.
                                if (!saved)
                                    throw Failure("This comment has been deleted by another user.");
                                mail(saved->alert);
                            });
        form.run();
        // Loaded again however the form was left, unlike after add(): the edit may have failed
        // because the row was deleted, and the grid would still show it.
        load();
    }

    void remove()
    {
        const auto row = grid.current();
        if (!row)
            return;
        const auto authority = passRedCard(NarrativeAct::remove);
        if (!authority)
            return;
        const auto removal = removeNarrative(db_, context_.user, *row, *authority, context_.project.dateOrder);
        load();
        // Only a rescinded narrative sends an alert and moves to the first row; after any other
        // outcome the list is just shown afresh.
        if (removal.outcome == NarrativeRemoval::Outcome::rescinded) {
            mail(removal.alert);
            grid.first();
        }
    }

    void copyAll()
    {
        // Read from the table and not from the grid, so comments added by others since the last
        // load are included.
        const auto narratives = narrativesOf(db_, party_);
        // The narratives' own type names the file: "V" gives "Vendor Comments.TXT", another type
        // "Supplier Comments.TXT". The test for an empty list has to come first, as front() needs
        // an element.
        const bool vendor = !narratives.empty() && narratives.front().nType == "V";
        const QString path = context_.places.tempDir + (vendor ? "Vendor" : "Supplier") + " Comments.TXT";
        os::replaceFile(path, narrativesText(narratives, context_.project.dateOrder).toUtf8());
        browser(context_, path);
    }

    Context& context_;
    Database& db_;
    Party party_;
    Button add_{"Add Comment", [this] { add(); }, {.icon = "add"}};
    Button edit_{"Edit Comment", [this] { edit(); }, {.icon = "edit"}};
    Button delete_{"Delete Comment", [this] { remove(); }, {.icon = "delete"}};
    Button copyAll_{"Copy All", [this] { copyAll(); }, {.icon = "copy"}};
    QuitButton close_{{}, "Close"};
};

} // namespace

void runNarratives(Context& context, PartyType type, const Text<10>& code)
{
    Narratives(context, {type, code}).run();
}

} // namespace borvantis::suppliers
