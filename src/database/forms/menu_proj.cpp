/*
 * Settles which project record the session works with, and loads it into context.project. The form
 * looks for the record in arrive() when it opens; with one found it selects the database by itself
 * once shown, and without one it lets the user type a number and title that saveRecord() stores.
 * hasRecord is the shared switch: it decides which boxes and buttons can be used and whether
 * selectDatabase() may go on. menuProj() judges the outcome by context.project.number, not by how
 * the form was closed.
 */
#include "common/context.h"
#include "common/forms/back_up_warning.h"
#include "database/forms/project_forms.h"
#include "database/rules/logged_in.h"
#include "database/rules/project_record.h"
#include "platform/forms/kit.h"
#include "platform/os/paths.h"

namespace borvantis::database {
namespace {

const QString selectPrompt = "Click 'Select Database' to continue, or 'Edit Database' to set Defaults ";
const QString newPrompt = "Complete Database No. & Title - Then Click on 'Save Database Details' to Save.";

/// The last folder of the database's path: databases are usually kept in folders named after their numbers.
QString folderName(const QString& folder)
{
    // fileName() is empty for a path that ends in a slash, so cleanPath() takes the slash off
    // first: /data/123/ gives 123.
    return QFileInfo(QDir::cleanPath(folder)).fileName();
}

class MenuProj : public Form {
public:
    explicit MenuProj(Context& context) : Form(context, "MenuProj", "Select Database"), context(context)
    {
        layOut(Column{
            Item("Database Selection Menu", headingText),
            message,
            Fields{number, title},
            Buttons{save, edit, select, quit},
        });
        number.enabledWhen([this] { return !hasRecord; });
        title.enabledWhen([this] { return !hasRecord; });
        save.visibleWhen([this] { return !hasRecord; });
        // [&context] binds to the Context that the parameter refers to, so the condition can still
        // use it after the constructor has returned.
        edit.visibleWhen([this] { return hasRecord; }).enabledWhen([&context] { return !context.viewOnly; });
        select.visibleWhen([this] { return hasRecord; });
        number.onLeave([this] { number_ = cleanedNumber(number_.str()); });
        onOpen([this] { arrive(); });
        // Nothing is asked of a database that has its record: it is selected as soon as it shows.
        onShown([this] {
            if (hasRecord)
                selectDatabase();
        });
    }

private:
    void arrive()
    {
        const auto& rows = context.db()[BVTPJ].by(tags::BVTPJ);
        // A number already in the context names the record wanted; a blank one takes the first. A
        // record whose own number is blank counts as none.
        const auto record = context.project.number.isBlank() ? rows.first() : rows.find(context.project.number);
        hasRecord = record && !record->projectNo.isBlank();
        if (hasRecord) {
            number_ = record->projectNo;
            title_ = record->projTitle;
            prompt = selectPrompt;
            markLoggedIn();
            select.focus();
        } else {
            prompt = newPrompt;
            number_ = folderName(context.settings.dataLocation);
            if (title_.isBlank())
                title_ = context.settings.lastProject; // as the database was described in the list
            number.focus();
        }
    }

    /// Anyone can tell who is in the database from the marks that they cannot delete.
    void markLoggedIn()
    {
        // The qualified name is needed, as this method hides the function of the same name. The
        // mark goes into the context so that it stays held after the form is gone; where none is
        // returned, the form simply goes on.
        if (auto mark = database::markLoggedIn(context.settings.dataLocation, os::loginName(), !context.viewOnly))
            context.heldFiles.push_back(std::make_shared<os::HeldFile>(std::move(*mark)));
    }

    void saveRecord()
    {
        // Cleaned here too, so the stored number does not depend on the box having been left.
        number_ = cleanedNumber(number_.str());
        createProjectRecord(context.db(), context.places.defaultsFolder(), number_, title_,
                            context.project.backupWarning);
        context.project.number = number_;
        hasRecord = true;
        modified = true;
        prompt = selectPrompt;
        select.focus();
    }

    void editDetails()
    {
        // The context carries this form's number while editProj() runs. The earlier one is put
        // back before arrive(), which searches by it, or takes the first record if it was blank.
        const Text<10> global = std::exchange(context.project.number, number_);
        editProj(context);
        context.project.number = global;
        modified = true;
        arrive();
        if (hasRecord)
            selectDatabase();
    }

    void selectDatabase()
    {
        if (!hasRecord) {
            warn("Sorry, You Must have a Database to go further", "Select a Database");
            return;
        }
        reloadProject(context);
        accept();
    }

    /// The copies are not loaded and no back-up warning is given: the main menu goes on with the rest.
    void quitForm()
    {
        // The question comes up after a change, or while the project has no number. Declining
        // leaves context.project as it stands.
        if ((modified || context.project.number.isBlank()) &&
            confirm("You May Have Modified The Database Details.\nDo you want to apply them from Now",
                    "Modified Details", MessageIcon::exclamation)) {
            const Project loaded = loadProject(context.db(), context.fixDays);
            // Number and title come from the record and the other three values from the load.
            // Without a record both are blanked, and menuProj() then returns false.
            const auto record = hasRecord ? context.db()[BVTPJ].by(tags::BVTPJ).find(number_) : std::nullopt;
            context.project.number = record ? record->projectNo : Text<10>();
            context.project.title = record ? record->projTitle : Text<80>();
            context.project.inhibitDays = loaded.inhibitDays;
            context.project.dateOrder = loaded.dateOrder;
            context.project.backupWarning = loaded.backupWarning;
        }
        close();
    }

    Context& context;
    bool hasRecord = false;
    bool modified = false;
    QString prompt;
    Text<10> number_;
    Text<80> title_;

    Label message{[this] { return prompt; }, redText};
    TextField number{"Database", number_, upperCase};
    TextField title{"Title", title_, upperCase};
    SaveButton save{"Save Database Details", [this] { saveRecord(); }, 'S'};
    Button edit{"Edit Database Details", [this] { editDetails(); }, {.key = 'E'}};
    // Can share 'S' with the save button, since hasRecord shows one or the other.
    Button select{"Select Database", [this] { selectDatabase(); }, {.key = 'S'}};
    QuitButton quit{[this] { quitForm(); }};
};

} // namespace

void reloadProject(Context& context)
{
    context.project = loadProject(context.db(), context.fixDays);
    // Tests the project just loaded, so the load has to come first.
    if (isBackUpDue(context.db(), context.project, context.today()))
        warnBack(context);
}

bool menuProj(Context& context)
{
    MenuProj(context).run();
    return !context.project.number.isBlank();
}

} // namespace borvantis::database
