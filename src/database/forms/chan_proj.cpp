/*
 * Changes the number of the open database and then offers to rename its folder to match.
 * changeNumber() tests the entry, changes the number, calls moveFolder(), closes the database and
 * ends with all forms closed. The number is changed before the folder is touched, so a refused or
 * failed rename leaves the new number in the old folder.
 */
#include "common/context.h"
#include "common/file_functions.h"
#include "database/forms/project_forms.h"
#include "database/rules/database_list.h"
#include "database/rules/folder_rename.h"
#include "database/rules/project_record.h"
#include "platform/forms/kit.h"
#include "platform/os/paths.h"
#include "platform/values/checks.h"

namespace borvantis::database {
namespace {

// Used both when the rename fails and when the renamed folder turns out to lack its .DBC file.
const QString byHand = "Unable to change Data Location.\n\nIf you need to do this you will have to do it manually.";

class ChanProj : public Form {
public:
    explicit ChanProj(Context& context)
        : Form(context, "ChanProj", "Change Database Number"), context(context), number_(context.project.number)
    {
        layOut(Column{
            Item("Change Database Number", headingText),
            status,
            Fields{number, path},
            Buttons{change, closeButton},
        });
    }

private:
    /// Only the number is changed here: the job numbers of contracts, orders and enquiries are another register's.
    void changeNumber()
    {
        // The entry is cleaned before it is tested, so the blank and same-number tests see what
        // would be stored.
        const Text<10> fresh = cleanedNumber(number_.str());
        const QString folder = context.settings.dataLocation;
        if (fresh.isBlank())
            return warn("Database Must Be Entered", "Error");
        if (fresh == context.project.number)
            return warn("Current and New Project Numbers are the same!", "Error");
        if (!myFile(os::pathIn(folder, systemName + ".DBC")))
            return warn(systemName + " Database Does Not Exist", "Error");
        if (!confirm("Change Database Number", "Are You Sure", MessageIcon::exclamation))
            return;

        show("Changing Database Number...");
        show("Changing Database Number:" + QString::fromStdString(BVTPJ.name()));
        try {
            // A failure clears the progress line, which would otherwise still announce a change
            // under way, and is passed on; neither the folder nor the open database has been
            // touched by then.
            changeProjectNumber(context.db(), fresh);
        } catch (const Failure&) {
            show({});
            throw;
        }
        // This still needs the former number, which context.project holds unchanged.
        moveFolder(folder, context.project.number, fresh);
        show("Database Number Change Completed");
        // moveFolder() closes the database only when it goes on to rename, so it is closed here
        // for the other cases; a second reset does no harm.
        context.database.reset();
        showMessage(context,
                    {"Sorry - You Now Have To Exit and ReLoad " + systemName + " System", "Quit", MessageIcon::none});
        closeAllForms(context);
    }

    /// Most databases live in a folder named after their number, which had best follow it.
    void moveFolder(const QString& folder, const Text<10>& former, const Text<10>& fresh)
    {
        // Without a new name to offer, or if the user declines, the folder stays and the database
        // is still open on return.
        const auto renamed = renamedFolder(folder, former, fresh);
        if (!renamed || !confirm("Attempt to Change Data Location:\nFrom: " + folder + "\nTo: " + *renamed,
                                 "Change Data Location", MessageIcon::exclamation))
            return;
        // Windows will not rename a folder while files in it are open, so the database is closed
        // first.
        context.database.reset();
        if (!renameFolder(context.files, folder, *renamed))
            return warn(byHand, "System Problem");
        if (!myFile(os::pathIn(*renamed, systemName + ".DBC")))
            return warn(byHand, "Problem");
        try {
            // Entries may name the folder by a drive or share, as the office's PCs do.
            DatabaseList(context.files, context.places.docLocation, context.installation.mounts)
                .followRename(folder, *renamed);
        } catch (const Failure&) {
            return warn("The Data Location has changed, but the list of databases on this workstation could not be "
                        "corrected.\nChoose the database from " +
                            *renamed + " when you next load " + systemName + ".",
                        "Problem");
        }
        warn("Data Location Changed on this workstation for " + systemName +
                 " only.\nYou must check other workstations manually.",
             "Changed");
    }

    void show(const QString& text)
    {
        progress = text;
        refresh();
    }

    // number_ must stand before the field that edits it, because members are built in the order of
    // their declaration.
    Context& context;
    Text<10> number_;
    QString progress;

    Label status{[this] { return progress; }, redText};
    TextField number{"New Database Number", number_, upperCase};
    Shown path{"Path To Data", context.settings.dataLocation, fullWidth, 50};
    Button change{"Change Database Number", [this] { changeNumber(); }, {.primary = true}};
    QuitButton closeButton{{}, "Close"};
};

} // namespace

void chanProj(Context& context)
{
    ChanProj(context).run();
}

} // namespace borvantis::database
