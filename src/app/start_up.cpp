/*
 * Prepares the program to run: findPlaces works out the folders from the command line, and startUp
 * fills the shared Context step by step. The order matters, because the settings are read before
 * the steps that depend on them, and the hold on the handle file is taken before any resource is
 * written. startUp ends at once if that hold is refused; otherwise its answer rests on the library
 * version and on whether an update was taken.
 */
#include "app/start_up.h"

#include "app/error_handler.h"
#include "common/context.h"
#include "common/forms/hooks.h"
#include "common/forms/print_output.h"
#include "database/rules/defaults.h"
#include "maintenance/forms/maintenance_forms.h"
#include "platform/forms/messages.h"
#include "platform/office/spelling.h"
#include "platform/os/held_file.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QVersionNumber>

namespace borvantis {
namespace {

void readSettings(Context& context)
{
    // Stands outside the try, so a Failure here leaves startUp altogether, whereas one from the
    // settings only falls back to the defaults.
    context.installation = readInstallation(context.places.installationFile());
    try {
        context.settings = readIniFile(context.places, context.installation);
    } catch (const Failure& failure) {
        context.settings = defaultSettings(context.places);
        showMessage(context, {failure.text(), "Error", MessageIcon::none});
    }
}

bool isOnlyCopy(Context& context)
{
    auto handle = os::HeldFile::tryHold(context.places.handleFile(), os::Hold::exclusive);
    if (!handle) {
        showMessage(context,
                    {"Unable to Access " + systemName + "\nIt is Probably Already Loaded\n\nLook on Your Taskbar",
                     "Error", MessageIcon::none});
        return false;
    }
    // Moved into the context so that the hold outlasts this function.
    context.heldFiles.push_back(std::make_shared<os::HeldFile>(std::move(*handle)));
    return true;
}

/// Whatever cannot be written here is reported by the feature that needs it.
void writeResources(Context& context)
{
    // Each write is wrapped on its own, so a Failure in the first does not keep the second from
    // running. Other exceptions still pass through.
    const auto quietly = [](const auto& write) {
        try {
            write();
        } catch (const Failure&) {
        }
    };
    QDir().mkpath(context.places.docLocation);
    quietly([&] { database::writeDefaultTables(context.files, context.places.defaultsFolder(), context.clock.now()); });
    quietly([&] { office::writeMissingWordLists(context.places.docLocation); });
}

/// Only a program that came from an update folder can have been built against newer libraries than this PC has.
bool hasRunTimeSupport(Context& context)
{
    // The patch number is left out, so a 6.5.0 library serves a program built against 6.5.3.
    const QVersionNumber needed(QT_VERSION_MAJOR, QT_VERSION_MINOR);
    if (context.settings.updateLocation.trimmed().isEmpty() || QLibraryInfo::version() >= needed)
        return true;
    warn(context, "Run-Time Support Requires Update - Contact Your IT Support for assistance",
         "Run-Time Support Update Required");
    return false;
}

} // namespace

Places findPlaces(const CommandLine& commandLine)
{
    const bool docDefault = commandLine.workstationFolder.isEmpty();
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString temp = os::makeOwnTemporaryFolder(systemName);
    // All three folders end in "/", so a file name can be appended directly.
    return {.whereAmI = QCoreApplication::applicationDirPath() + '/',
            .docLocation = docDefault ? data + "/borvantis/workstation/"
                                      : QDir(commandLine.workstationFolder).absolutePath() + '/',
            .tempDir = temp + '/',
            .docDefault = docDefault};
}

bool startUp(Context& context)
{
    // The hook refers to the very context that stores it, so the context must stay where it is for
    // as long as the hook can be called.
    context.errorHook = [&context](const std::exception_ptr& error) { usual(context, error); };
    readSettings(context);
    if (!selectRememberedPrinter(context))
        printerAdvice(context);
    connectFields(context);
    if (!isOnlyCopy(context))
        return false;
    writeResources(context);
    return hasRunTimeSupport(context) && !maintenance::takeUpdateFromFolder(context);
}

} // namespace borvantis
