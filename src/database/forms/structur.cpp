/*
 * Decides at login whether a database can be used by this program, and brings an older one up to
 * date. openForLogin() looks at it through a read-only opening first, converts readable passwords
 * under a lock, and then opens it normally. After the login, updateStru() compares the recorded
 * version with the program's and runs the window if they differ. Both kinds of work need the
 * container to themselves, so `context.database` is released before a LockedDatabase is taken, and
 * opened again only after that lock has gone.
 */
#include "database/forms/structur.h"

#include "common/context.h"
#include "common/open_database.h"
#include "database/rules/creation.h"
#include "database/rules/lock_file.h"
#include "database/rules/password_column.h"
#include "database/rules/structure_steps.h"
#include "database/rules/version.h"
#include "platform/forms/kit.h"
#include "platform/os/paths.h"
#include "tables/parameters.h"

namespace borvantis::database {
namespace {

const QString lineEnd = QStringLiteral("\r\n");

/// Shows why a database is not at the program's version, and brings an older one up to it step by step.
class Structur : public Form {
public:
    Structur(Context& context, const QString& stored)
        : Form(context, "Structur", "Updating Database Structure"),
          context_(context),
          stored_(stored),
          headline_("System Version: " + programVersion + "  Database Version:" + stored, boldText)
    {
        exit_.setToolTip("Leave " + systemName + " at once");
        update_.visibleWhen([this] { return offered_; });
        doNotUpdate_.visibleWhen([this] { return offered_; });
        done_.visibleWhen([this] { return finished_; });
        log_.setWidth(72);
        log_.showsLastLine();
        layOut(Column{headline_, folder_, log_, Buttons{exit_, Stretch{}, update_, doNotUpdate_, done_}});

        // A newer database gets no offer to update: the window goes straight to its finished
        // state, with viewing rights only.
        if (ageOf(stored) == Age::newer) {
            progress_ += "This copy of the system is out-of-date." + lineEnd +
                         "Contact support to get it updated ASAP. " + lineEnd +
                         "Your User Rights Have been set to View Only." + lineEnd;
            context.viewOnly = true;
            finished_ = true;
            done_.focus();
        } else {
            progress_ += "Database Structure Not up-to-date, Update It Now" + lineEnd;
            offered_ = true;
            update_.focus();
        }
    }

private:
    void update()
    {
        // With both flags false, the two update buttons and Done are all hidden while the steps
        // run.
        offered_ = false;
        const QString folder = context_.settings.dataLocation;
        // Must be read before the reset below, which closes the database that it is read from.
        const QString stored = storedVersion(context_.db());
        context_.database.reset(); // our own hold on the container would keep the update out
        std::optional<QString> failure;
        {
            // An optional lets the lock be taken inside the try and held after it. The enclosing
            // block ends before openDatabase(), which releases the lock in time for the reopening.
            std::optional<LockedDatabase> db;
            try {
                db.emplace(context_.files, folder);
            } catch (const UnableToLock& refusal) {
                return end({refusal.text(), "Error", MessageIcon::none});
            } catch (const DatabaseInUse& refusal) {
                return end({refusal.text(), "Problem"});
            }
            headline_.setText("Updating Database Structure from " + stored + " to " + programVersion);
            try {
                runStructureSteps(*db, context_.today(), [this](const QString& version) {
                    progress_ += "Updating structure " + version + lineEnd;
                    refresh();
                });
                progress_ += "Update Completed";
                removeLeftovers(*db);
            } catch (const Failure& stopped) {
                // Kept until the database is open again and Done can be pressed; only then is the
                // user warned. The log shows the text at once.
                failure = stopped.text();
                progress_ += *failure;
            }
        }
        openDatabase(context_, folder);
        finished_ = true;
        done_.focus();
        if (failure)
            warn(*failure);
    }

    // Used when the lock is refused. The database is already closed by then, and updateStru()
    // takes its absence as a reason to return false.
    void end(const Message& message)
    {
        showMessage(desk(), message);
        closeAllForms(desk());
    }

    Context& context_;
    QString stored_;
    QString progress_;
    // The two flags give the window its states: an offer, a run with neither flag set, and the
    // end. The buttons' visibility follows from them.
    bool offered_ = false;
    bool finished_ = false;

    Label headline_;
    Shown folder_{"Data Folder", context_.settings.dataLocation, plainStyle, 60};
    MemoField log_{"Progress", progress_, readOnly | noLabel, 12};
    Button exit_{"Exit System", [this] { closeAllForms(desk()); }, {.discards = true}};
    Button update_{"Update Structure Now", [this] { update(); }, {.key = 'U', .primary = true}};
    Button doNotUpdate_{"Do Not Update Structure Now", [this] { close(); }, {.key = 'N'}};
    Button done_{"Done", [this] { accept(); }, {.key = 'D', .primary = true}};
};

// Nothing if the database has no version parameter at all, which is kept apart from a recorded
// version that is empty.
std::optional<QString> versionRecorded(const Database& db)
{
    return hasParameter(db, parameter::version) ? std::optional(storedVersion(db)) : std::nullopt;
}

const QString passwordQuestion = "The passwords of this database are still stored as they were typed. " + systemName +
                                 " will now store them in a form from which they cannot be read.\n\n"
                                 "Older copies of " +
                                 systemName + " will then no longer log in to this database.\n\nGo on?";

} // namespace

bool openForLogin(Context& context)
{
    const QString folder = context.settings.dataLocation;
    // Nothing may be written before we know that this program understands the database.
    openDatabase(context, folder, Access::readOnly);
    if (ageOf(storedVersion(context.db())) == Age::newer) {
        context.viewOnly = true;
        return true;
    }
    if (hasReadablePasswords(context.db())) {
        // Closed before the question, so a refusal leaves no database open, and an agreement
        // leaves the container free for the lock.
        context.database.reset();
        if (!confirm(context, passwordQuestion, "Passwords", MessageIcon::exclamation, Answer::no))
            return false;
        LockedDatabase db(context.files, folder);
        // The companion's folder is stored as the office's PCs name it; without the drives it would not be found,
        // and a blank password that came from it would be taken for a password.
        db.pathMapping = [mounts = context.installation.mounts](const QString& stored) {
            return os::localPath(stored, mounts);
        };
        digestStoredPasswords(db);
    }
    // Reached with or without a conversion. The lock went with the block above, and this opening
    // takes the place of the read-only one.
    openDatabase(context, folder);
    return true;
}

bool updateStru(Context& context)
{
    const auto stored = versionRecorded(context.db());
    // A missing version also counts as different, so such a database gets the window, with an
    // empty text as its version.
    if (stored != programVersion) {
        Structur(context, stored.value_or(QString())).run();
        if (context.ending || !context.database)
            return false;
    }
    // Read again, not assumed from the window's outcome: an update that was declined leaves an
    // older version and gives false, while a newer database passes, for viewing.
    const auto now = versionRecorded(context.db());
    return now && ageOf(*now) != Age::older;
}

} // namespace borvantis::database
