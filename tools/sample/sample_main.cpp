// borvantis-sample FOLDER [--large]: writes the sample firm, and prints how to log in to it.

#include "platform/values/failure.h"
#include "sample/sample_firm.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>

#include <cstdio>

// Checks the arguments, writes the firm and prints its places and logins. Returns 0 when written,
// 1 when a Failure was thrown, and 2 when the arguments or the folder won't do.
int main(int argc, char* argv[])
{
    using namespace borvantis::sample;
    const QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const bool large = arguments.contains("--large");
    const QStringList folders = QStringList(arguments).filter(QRegularExpression("^[^-]"));
    // Every argument must be accounted for: "out --large" passes as 2 = 1 + 1, while "out --fast"
    // or a repeated --large leaves one too many and prints the usage.
    if (folders.size() != 1 || arguments.size() != folders.size() + (large ? 1 : 0)) {
        std::fprintf(stderr, "usage: borvantis-sample FOLDER [--large]\n");
        return 2;
    }
    if (QDir(folders.front()).exists() && !QDir(folders.front()).isEmpty()) {
        std::fprintf(stderr, "%s is not empty\n", qPrintable(folders.front()));
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    try {
        const Firm firm = writeFirm(folders.front(), large ? Size::large : Size::small, [&](const QString& text) {
            std::printf("%6.1f s  %s\n", timer.elapsed() / 1000.0, qPrintable(text));
            // Without the flush, progress would sit in the buffer when the output goes to a pipe
            // or a file.
            std::fflush(stdout);
        });
        std::printf("Written in %.1f s.\n\nDatabase:      %s\nJob register:  %s\nUser register: %s\n"
                    "Job folders:   %s\nWorkstation:   %s\nBack-up:       %s\n\n%-10s %-10s %s\n",
                    timer.elapsed() / 1000.0, qPrintable(firm.database), qPrintable(firm.quennick),
                    qPrintable(firm.morrowdesk), qPrintable(firm.jobFolders), qPrintable(firm.workstation),
                    qPrintable(firm.backups), "Login", "Password", "Rights");
        // Sixteen lines show all 13 logins of a small firm; a large one has 301, so the line below
        // counts 285 more.
        for (std::size_t i = 0; i < firm.logins.size() && i < 16; ++i) {
            const Login& login = firm.logins[i];
            std::printf("%-10s %-10s %s\n", qPrintable(login.id), qPrintable(login.password), qPrintable(login.rights));
        }
        if (firm.logins.size() > 16)
            std::printf("... and %zu more users.\n", firm.logins.size() - 16);
    } catch (const borvantis::Failure& failure) {
        std::fprintf(stderr, "%s\n", qPrintable(failure.text()));
        return 1;
    }
    return 0;
}
