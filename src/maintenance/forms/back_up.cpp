#include "common/context.h"
#include "common/forms/notices.h"
#include "maintenance/forms/exclusive_use.h"
#include "maintenance/forms/maintenance_forms.h"
#include "maintenance/rules/backup.h"
#include "platform/forms/kit.h"
#include "platform/os/paths.h"

namespace borvantis::maintenance {
namespace {

/// Asks before the back-up in the folder is replaced. True to go on.
class BackWarn : public Form {
public:
    BackWarn(Desk& desk, const QString& folder)
        : Form(desk, "BackWarn", "Back-Up Data"),
          folder_("Before continuing, make sure that you are happy to overwrite the back-up in:\n" + folder, italicText)
    {
        layOut(Column{about_, danger_, folder_, Buttons{ok_, Stretch{}, cancel_}});
        cancel_.focus();
    }

private:
    Label about_{"You are about to BACK-UP your project - but there is a back-up in your back-up path already."};
    Label danger_{"THIS WILL OVERWRITE IT\nPOTENTIALLY ERASING A GOOD COPY OF YOUR PROJECT.", boldText | blueText};
    Label folder_;
    Button ok_{"Ok - Continue with Back-Up", [this] { accept(); }, {.key = 'O'}};
    Button cancel_{"Cancel Back-Up", [this] { close(); }, {.key = 'C', .escape = true}};
};

class BackUp : public Form {
public:
    explicit BackUp(Context& context)
        : Form(context, "BackUp", "Back-Up Data"), context_(context), where_(context.settings.exportPath)
    {
        whereField_.searchedBy([this] { chooseWhere(); }, "Choose the back-up folder").keepButtonsEnabled();
        layOut(Column{Item{"Back-Up Data", headingText}, message_, Fields{whereField_, project_, data_},
                      Buttons{backUp_, Stretch{}, quit_}});
        backUp_.focus();
    }

private:
    void chooseWhere()
    {
        // Cancelling empties the field, which then names the database folder and is refused.
        const auto chosen = chooseFolder(desk(), {.title = "Path To Export", .start = where_});
        where_ = chosen ? os::withClosingSlash(*chosen) : QString();
    }

    void backUp()
    {
        message_.setText("");
        QString where;
        try {
            where = checkedFolder(FolderUse::backUp, where_, context_.settings.dataLocation);
        } catch (const FolderRefused& refusal) {
            showMessage(desk(), {refusal.text(), "Error"});
            return;
        }
        const QString name = backupArchiveName(context_.project.number);
        if (QFileInfo::exists(archiveIn(where, name)) && !BackWarn(desk(), where).run())
            return;

        const auto held = ExclusiveUse::take(context_);
        if (!held)
            return;
        if (showMessage(desk(), {"Back-Up this project to: " + where, "Confirm", MessageIcon::exclamation,
                                 Answers::yesNo}) != Answer::yes)
            return;
        bool done = false;
        try {
            ZipBar bar(context_, "Backing up " + context_.settings.dataLocation);
            // A database newer than this program is open for reading only: it is backed up, but not written to.
            const QString date = context_.viewOnly ? QString() : context_.dateText(context_.today());
            maintenance::backUp(held->db(), context_.programs, zipProgramOf(context_.settings, context_.places), where,
                                name, date, bar.reporter());
            done = true;
        } catch (const Failure& failure) {
            message_.setText("Back-Up Unsuccessful");
            warn("The back-up was not made, and the previous one in " + where + " stands.\n\n" + failure.text(),
                 "Back-Up Unsuccessful");
        }
        context_.settings.exportPath = where;
        saveSettings(context_);
        if (done)
            message_.setText("Back-Up Completed");
    }

    Context& context_;
    QString where_;

    Label message_{"", redText | boldText, "Message"};
    TextField whereField_{"Where to Back-Up to:", where_, readOnly, 60};
    Shown project_{"Project Ref.", context_.project.number};
    Shown data_{"Path To Data", context_.settings.dataLocation, plainStyle, 60};
    QuitButton quit_;
    Button backUp_{"Back-Up Data", [this] { backUp(); }, {.key = 'B', .primary = true}};
};

} // namespace

void backUpData(Context& context)
{
    takeBuiltInIfMissing(context.settings, context.places);
    BackUp(context).run();
}

} // namespace borvantis::maintenance
