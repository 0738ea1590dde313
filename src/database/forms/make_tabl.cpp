/*
 * Runs the making or packing of a database's tables behind a form that shows the progress in
 * boxes. makeTabl() opens the form on settings.dataLocation; an automatic run starts as soon as
 * the form is shown, a pack waits for the button, and both go through doIt(). makeOrPack() lets go
 * of the open database, takes the lock and passes the work to makeOrPackTables(), which reports
 * back into the boxes. An automatic run then closes its form with success, while a pack closes all
 * forms.
 */
#include "database/forms/make_tabl.h"

#include "common/context.h"
#include "common/open_database.h"
#include "database/rules/creation.h"
#include "database/rules/lock_file.h"
#include "platform/forms/kit.h"
#include "platform/os/paths.h"

#include <deque>

namespace borvantis::database {
namespace {

/// A box for each table that a database starts with, and one for all the others.
constexpr std::size_t boxCount = 19;
/// In two columns, so that the form fits a small screen.
constexpr std::size_t rowCount = 10;

class MakeTabl : public Form {
public:
    MakeTabl(Context& context, TablesRun run)
        : Form(context, "MakeTabl", "Make Tables"),
          context_(context),
          folder_(context.settings.dataLocation),
          automatic_(run == TablesRun::automatic),
          message_("Database in: " + folder_)
    {
        const auto tables = firstTables();
        for (std::size_t place = 0; place < boxCount; ++place) {
            const QString label = place < tables.size() ? tables[place].label : "Others";
            // Each box is built on its own element of statuses_, which the progress callback in
            // makeOrPack() writes. A deque keeps the earlier boxes in place while later ones are
            // added.
            boxes_.emplace_back(label, statuses_[place], readOnly).setWidth(26);
        }
        std::vector<Item> left(boxes_.begin(), boxes_.begin() + rowCount);
        std::vector<Item> right(boxes_.begin() + rowCount, boxes_.end());
        doIt_.visibleWhen([this] { return !automatic_; });
        close_.visibleWhen([this] { return !automatic_; });
        layOut(Column{
            Item{"Make/Index Tables", headingText},
            message_,
            Row{Fields(std::move(left)), Fields(std::move(right))},
            Buttons{doIt_, close_},
        });
        doIt_.focus();
        if (automatic_)
            onShown([this] { doIt(); });
    }

private:
    void doIt()
    {
        // Tested before the database is let go, so after a refusal here it is still open. Clearing
        // automatic_ brings up the buttons, and the user can try again or quit.
        if (QFile::exists(os::pathIn(folder_, lockFileName))) {
            automatic_ = false;
            refusedLock();
            return;
        }
        const auto made = makeOrPack();
        if (!made)
            return;
        if (!made->skipped.isEmpty()) {
            warn("These tables could not be packed, and are as they were:\n" + made->skipped.join(", "),
                 "Tables Skipped");
        }
        if (!made->adminPassword.isEmpty())
            inform(adminText(made->adminPassword), "New Database");
        if (automatic_) {
            accept(); // the login follows at once
            return;
        }
        showMessage(desk(),
                    {"Sorry - You Now Have To Exit and ReLoad " + systemName + " System", "Quit", MessageIcon::none});
        closeAllForms(desk());
    }

    /// Nothing if the program is to end.
    std::optional<MadeTables> makeOrPack()
    {
        // Settled before any table is made, since the Failure handler below still needs the answer
        // when the container may already exist.
        const bool isNew = !QFile::exists(os::pathIn(folder_, containerName + ".DBC"));
        context_.database.reset(); // our own hold on the container would keep the lock out
        try {
            setMessage(isNew ? "Creating Database" : "Database in: " + folder_);
            LockedDatabase db(context_.files, folder_);
            if (isNew)
                setMessage("Creating Tables");
            return makeOrPackTables(db, context_.places.defaultsFolder(),
                                    [this](std::size_t place, const QString& text) {
                                        // Tables past the last box share it: place 25 is written
                                        // to box 18.
                                        statuses_.at(std::min(place, boxCount - 1)) = text;
                                        refresh();
                                    });
        } catch (const UnableToLock&) {
            // The database has been let go by now and is not opened again on this path, so the
            // forms are closed and doIt() gets nothing.
            refusedLock();
            closeAllForms(desk());
            return std::nullopt;
        } catch (const Failure&) {
            automatic_ = false;
            // db is already destroyed when this handler runs, so opening the folder again does not
            // meet its lock. A new database that failed is not opened.
            if (!isNew)
                openDatabase(context_, folder_); // the user goes on working in it
            throw;
        }
    }

    void refusedLock() { showMessage(desk(), {"Unable to Lock System", "Error", MessageIcon::none}); }

    void setMessage(const QString& text)
    {
        message_.setText(text);
        refresh();
    }

    static QString adminText(const QString& password)
    {
        return "The first user of the new database is ADMIN, whose password is\n\n" + password +
               "\n\nWrite it down now: it is not shown again. Log in as ADMIN, add the other users, and change "
               "this password.";
    }

    Context& context_;
    QString folder_;
    bool automatic_;
    std::array<QString, boxCount> statuses_;
    std::deque<TextField> boxes_;
    Label message_;
    Button doIt_{"Do It!", [this] { doIt(); }, {.primary = true}};
    QuitButton close_;
};

} // namespace

bool makeTabl(Context& context, TablesRun run)
{
    return MakeTabl(context, run).run();
}

void packAndReindex(Context& context)
{
    // Refused before the form is built, so the open database is not let go.
    if (context.viewOnly) {
        warn(context, "This database is newer than this copy of " + systemName + ", and cannot be packed with it.");
        return;
    }
    makeTabl(context, TablesRun::pack);
}

} // namespace borvantis::database
