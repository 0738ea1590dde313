/*
 * Lets the user point to the zip program, which the settings hold as a folder and a file name. The
 * form edits copies of both: find() splits the chosen file into the two parts, and save() writes
 * them back together. zipLoc opens the form on the settings as they stand, while locateZipProgram
 * first lets the built-in program fill a gap.
 */
#include "common/context.h"
#include "common/file_functions.h"
#include "common/forms/notices.h"
#include "maintenance/forms/maintenance_forms.h"
#include "maintenance/rules/zip_program.h"
#include "platform/forms/kit.h"

#include <QDir>

namespace borvantis::maintenance {
namespace {

class ZipLoc : public Form {
public:
    explicit ZipLoc(Context& context)
        : Form(context, "ZipLoc", "Location of BVZIP Program"),
          context_(context),
          path_(context.settings.zipPath),
          exe_(context.settings.zipExe)
    {
        exeField_.searchedBy([this] { find(); }, "Find the zip program").keepButtonsEnabled();
        layOut(Column{
            Item{"Location of BVZIP Program", headingText},
            message_,
            purpose_,
            conventions_,
            abilities_,
            Fields{pathField_, exeField_},
            Buttons{save_, Stretch{}, quit_},
        });
        save_.focus();
    }

private:
    void find()
    {
        // Starts in the present folder only while it exists, so a stale path is not handed to the
        // chooser.
        const QString start = QDir(path_).exists() ? path_ : QString();
        const auto chosen = chooseFile(desk(), {.title = "Directory",
                                                .start = start,
                                                .filter = "Programs (*.EXE *.exe *.BAT *.bat *);;All files (*)",
                                                .acceptLabel = "Select"});
        if (!chosen)
            return;
        // The folder must be set first, because its length marks where the file name begins. From
        // "C:/Tools/zip.exe" the folder "C:/Tools/" has 9 characters, and what follows them is
        // "zip.exe". This relies on myFullPath returning the leading part of the path with its
        // closing slash.
        path_ = myFullPath(*chosen);
        exe_ = chosen->mid(path_.size());
    }

    void save()
    {
        context_.settings.zipPath = path_;
        context_.settings.zipExe = exe_;
        saveSettings(context_);
        accept();
    }

    Context& context_;
    // This and exe_ come before the fields that are built from them, as members are initialised in
    // declaration order.
    QString path_;
    QString exe_;

    Label message_{"", redText, "Message"};
    Label purpose_{"Borvantis Needs to know where the BVZIP program is located before documents CAN BE ISSUED "
                   "ELECTRONICALLY.",
                   fullWidth};
    Label conventions_{"The program must be compatible with BVZIP version 2.31 calling conventions\nIF NOT AVAILABLE - "
                       "TRY USING A BATCH FILE TO 'CONVERT'. IF AN ALTERNATIVE PROGRAM IS USED CARE SHOULD BE TAKEN "
                       "TO SELECT ONE THAT CAN:",
                       fullWidth};
    Label abilities_{"1) Store long filenames.\nand\n2) Allow use of a specified file list.", fullWidth};
    TextField pathField_{"Location of Executable", path_, readOnly, 60};
    TextField exeField_{"File Name", exe_, readOnly, 30};
    QuitButton quit_;
    SaveButton save_{"Save", [this] { save(); }, 'S'};
};

} // namespace

void zipLoc(Context& context)
{
    ZipLoc(context).run();
}

void locateZipProgram(Context& context)
{
    // Has to precede the form, which copies the path and name as it is built: a later change would
    // not reach those copies, and Save would write the old values over it.
    takeBuiltInIfMissing(context.settings, context.places);
    zipLoc(context);
}

} // namespace borvantis::maintenance
