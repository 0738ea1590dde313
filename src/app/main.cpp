/*
 * Builds the services and the context that holds the program's state, then runs it from splash to
 * main loop. The exit code is 0 when mainLoop returns and 1 when start-up is refused or an
 * exception arrives here.
 */
#include "app/destinations.h"
#include "app/error_handler.h"
#include "app/main_loop.h"
#include "app/main_window.h"
#include "app/start_up.h"
#include "common/context.h"
#include "platform/forms/theme.h"
#include "platform/forms/user_steps.h"
#include "platform/net/http.h"
#include "platform/net/mail.h"
#include "platform/office/word_processor.h"
#include "platform/os/desktop.h"
#include "platform/os/file_system.h"
#include "platform/os/programs.h"
#include "platform/print/system_printers.h"

#include <QApplication>

using namespace borvantis;

int main(int argc, char* argv[])
{
    const QApplication application(argc, argv);
    QApplication::setApplicationName(systemName);
    // The end of mainLoop decides when the program ends, not the closing of whichever window is
    // last.
    QApplication::setQuitOnLastWindowClosed(false);
    applyTheme();
    const UserSteps userSteps;

    const SystemClock clock;
    os::Programs& programs = os::systemPrograms();
    os::SystemDesktop desktop(programs);
    print::SystemPrinters printers(programs);
    net::SmtpMailer mailer;
    office::LibreOfficeWriter wordProcessor(programs);
    net::CurlHttp http;
    // Declared after the services, so that it is destroyed before them.
    Context context({clock, os::localFileSystem(), desktop, printers, mailer, wordProcessor, programs, http}, {});
    fillDestinations(context.destinations);
    // Declared after the context, since its destructor still writes to it.
    MainWindow mainWindow(context);

    try {
        const CommandLine commandLine = readCommandLine(QApplication::arguments().mid(1));
        // The places and fixed days are set before startUp sees the context.
        context.places = findPlaces(commandLine);
        context.fixDays = commandLine.fixDays;
        aaSplash();
        mainWindow.showFilled();
        if (!startUp(context))
            return 1;
        mainLoop(context, to::database());
        return 0;
    } catch (...) {
        usual(context, std::current_exception());
        return 1;
    }
}
