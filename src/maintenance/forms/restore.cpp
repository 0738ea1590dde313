/*
 * Runs the dialogue that replaces the database with the contents of a back-up archive. restoreData
 * settles the zip program and opens the form, whose restore button runs one fixed sequence: the
 * user's right, the folder, the archive, the warning, exclusive use of the database, a last
 * question and then the replacement. A refusal at any step before the replacement returns to the
 * form. After a success the forms are closed, because the program has to be loaded again.
 */
#include "maintenance/rules/restore.h"
#include "common/context.h"
#include "common/forms/notices.h"
#include "maintenance/forms/exclusive_use.h"
#include "maintenance/forms/maintenance_forms.h"
#include "maintenance/rules/data_rights.h"
#include "platform/forms/kit.h"
#include "platform/os/paths.h"

namespace borvantis::maintenance {
namespace {

/// Says that the data will be replaced, and offers a back-up first. True to go on.
class WarnRest : public Form {
public:
    WarnRest(Context& context) : Form(context, "WarnRest", "Restore Data"), context_(context)
    {
        layOut(Column{about_, danger_, advice_, Buttons{ok_, backUp_, Stretch{}, cancel_}});
        // The focus starts on the button that leaves the data alone.
        cancel_.focus();
    }

private:
    Context& context_;
    Label about_{"You are about to RESTORE data from a back-up copy."};
    Label danger_{"THIS WILL ERASE YOUR EXISTING DATA AND REPLACE IT WITH THE CONTENTS OF THE BACK-UP.",
                  boldText | blueText};
    Label advice_{"Before continuing, make sure that you have a good back-up of your project as it is now\nIN CASE "
                  "THERE IS A PROBLEM READING THE COPY YOU WISH TO RESTORE NOW.\n\nIf in doubt, make a new back-up "
                  "onto a new disk before continuing the restore.",
                  italicText};
    Button ok_{"Ok - Continue", [this] { accept(); }, {.key = 'O'}};
    // Neither accepts nor closes, so the user comes back to the same warning once the back-up is
    // done.
    Button backUp_{"Make a Back-Up Now", [this] { backUpData(context_); }, {.key = 'M'}};
    Button cancel_{"Cancel Restore", [this] { close(); }, {.key = 'C', .escape = true}};
};

class Restore : public Form {
public:
    explicit Restore(Context& context)
        : Form(context, "Restore", "Restore Data"), context_(context), where_(context.settings.exportPath)
    {
        whereField_.searchedBy([this] { chooseWhere(); }, "Choose the folder of the back-up").keepButtonsEnabled();
        layOut(Column{Item{"Restore Data", headingText}, message_, Fields{whereField_, project_, data_},
                      Buttons{restore_, Stretch{}, quit_}});
        restore_.focus();
    }

private:
    void chooseWhere()
    {
        const auto chosen = chooseFolder(desk(), {.title = "Path To Export", .start = where_});
        // No choice leaves where_ empty, which checkedFolder takes to mean the database folder.
        where_ = chosen ? os::withClosingSlash(*chosen) : QString();
    }

    void restore()
    {
        // Clears the outcome of an earlier attempt, which would otherwise stand beside the
        // questions of this one.
        message_.setText("");
        // Told before anything else is asked: the rule tests it again as the data are replaced.
        try {
            requireDataManager(context_.db(), context_.user, onlySuperUsersRestore);
        } catch (const Failure& refused) {
            warn(refused.text(), "Restore Data");
            return;
        }
        const QString data = context_.settings.dataLocation;
        QString where;
        // From here on the checked folder is used, not where_: it is trimmed and closed with "/",
        // so the name can be joined straight on.
        try {
            where = checkedFolder(FolderUse::restore, where_, data);
        } catch (const FolderRefused& refusal) {
            showMessage(desk(), {refusal.text(), "Error"});
            return;
        }
        // A project numbered "A/12" gives "A_12(Borvantis).ZIP": trailing blanks go, and the
        // slash, which would lead into another folder, becomes "_".
        const QString name = backupArchiveName(context_.project.number);
        // archiveIn gives the name back unchanged when nothing matches, so the test for a file is
        // what finds an archive missing. A folder of that name fails it too.
        if (!QFileInfo(archiveIn(where, name)).isFile()) {
            showMessage(desk(), {systemName + " Can't find the Back-Up File:\n[" + where + name + "]",
                                 "Back-Up File Not Found"});
            return;
        }
        if (!WarnRest(context_).run())
            return;
        // Looked for again: a back-up made from the warning is the one to restore.
        const QString archive = archiveIn(where, name);

        // Taken only once the warning has closed, since a back-up started from there needs the
        // database for itself alone.
        auto held = ExclusiveUse::take(context_);
        if (!held)
            return;
        // Asked with the database already held. Any answer but yes returns, and held is given up
        // as it goes out of scope.
        if (showMessage(desk(), {"Restore Data from Back-up", "Are You Sure", MessageIcon::exclamation,
                                 Answers::yesNo}) != Answer::yes)
            return;
        try {
            // Lives inside the try block, so the bar is gone before a failure is shown.
            ZipBar bar(context_, "Restoring " + data);
            restoreDatabase(held->db(), context_.user, context_.programs,
                            zipProgramOf(context_.settings, context_.places), archive, bar.reporter());
        } catch (const Failure& failure) {
            // Given up before the message, so that the database is not held while the message
            // waits for the user.
            held.reset();
            message_.setText("Restore Unsuccessful");
            warn("Nothing was restored: the data stand as they were.\n\n" + failure.text(), "Restore Unsuccessful");
            return;
        }
        // The folder is remembered only after a success; a refused or failed attempt leaves the
        // setting as it was.
        context_.settings.exportPath = where;
        saveSettings(context_);
        message_.setText("Restore Completed");
        // Must come before the reset, which destroys the object that this is called on.
        held->endProgramAfter();
        held.reset();
        showMessage(desk(),
                    {"Sorry - You Now Have To Exit and ReLoad " + systemName + " System", "Quit", MessageIcon::none});
        closeAllForms(desk());
    }

    Context& context_;
    // Declared above whereField_, which is built from it: members are initialised in the order of
    // their declaration.
    QString where_;

    Label message_{"", redText | boldText, "Message"};
    TextField whereField_{"Where to Restore From:", where_, readOnly, 60};
    Shown project_{"Project Ref.", context_.project.number};
    Shown data_{"Path To Data", context_.settings.dataLocation, plainStyle, 60};
    QuitButton quit_;
    Button restore_{"Restore Data", [this] { restore(); }, {.key = 'R', .primary = true}};
};

} // namespace

void restoreData(Context& context)
{
    // Done before the form opens, since restore() takes its zip program from these settings.
    takeBuiltInIfMissing(context.settings, context.places);
    Restore(context).run();
}

} // namespace borvantis::maintenance
