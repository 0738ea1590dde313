// borvantis-gallery FOLDER: writes NAME.png for every form (NAME-Page.png for each further page), NAME.pdf for
// every printed layout, and NAME.xlsx with the picture of its first printed page, NAME.png, for every workbook that
// the user is handed, on the small sample firm.
//
// borvantis-gallery FOLDER --keys SECONDS [--seed N] [--steps N] [--only FORM | --forms FORM,...]: instead lets
// random keys, typing and clicks loose on every form in turn (or on those listed), sixty steps at a time unless told
// otherwise, for about that long, and reports each form that throws, with its seed and the steps that led there;
// --only FORM with that seed and count of steps takes the same steps again. Each step is written to FOLDER/keys.log
// first, so that a crash or a hang shows the steps that reached it.
//
// To add a form or a layout, add one line to forms() or layouts() in gallery_lists.cpp.

#include "gallery/gallery.h"
#include "gallery/monkey.h"
#include "platform/forms/theme.h"
#include "platform/print/painting.h"
#include "support/forms/driver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace borvantis::gallery {
namespace {

/// Opens the form, takes its pictures, and closes whatever is open. A form that fails is reported, not fatal.
bool picture(const Sitting& sitting, const Shown& form, const QString& folder)
{
    try {
        Sitting& s = const_cast<Sitting&>(sitting);
        test::Driver user([&] { form.open(s); });
        if (form.reach)
            form.reach(user);
        if (user.finished()) {
            std::printf("%-24s ended without waiting\n", form.name);
            return false;
        }
        // Named after the list's line, not the window: a form opened in two ways, such as the details of a receipt
        // and of a return, keeps both pictures.
        user.screenshot(folder, form.name);
        std::printf("%-24s %s.png (%s)\n", form.name, form.name, qPrintable(user.window()->objectName()));
        user.abandon();
        return true;
    } catch (const std::exception& error) {
        std::printf("%-24s FAILED: %s\n", form.name, error.what());
        return false;
    }
}

bool print(const Sitting& sitting, const Printed& layout, const QString& folder)
{
    try {
        const print::Document document = layout.make(sitting);
        print::writePdf(document, folder + '/' + layout.name + ".pdf");
        std::printf("%-24s %s.pdf, %zu pages\n", layout.name, layout.name, document.pageCount());
        return true;
    } catch (const std::exception& error) {
        std::printf("%-24s FAILED: %s\n", layout.name, error.what());
        return false;
    }
}

/// Writes each workbook, has the spreadsheet program print them all to PDF in one run, and keeps the first page of
/// each as NAME.png beside NAME.xlsx.
int pictureWorkbooks(const Sitting& sitting, const QString& folder)
{
    int failed = 0;
    const QTemporaryDir converted;
    QStringList written;
    for (const auto& exported : exports()) {
        try {
            const QString path = folder + '/' + exported.name + ".xlsx";
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(exported.make(sitting)) < 0)
                throw std::runtime_error(("cannot write " + path).toStdString());
            written << path;
        } catch (const std::exception& error) {
            std::printf("%-24s FAILED: %s\n", exported.name, error.what());
            ++failed;
        }
    }
    if (written.isEmpty())
        return failed;
    QProcess office;
    office.start("soffice", QStringList{"--headless", "-env:UserInstallation=file://" + converted.filePath("profile"),
                                        "--convert-to", "pdf", "--outdir", converted.path()} +
                                written);
    if (!office.waitForFinished(300'000) || office.exitCode() != 0)
        std::printf("The spreadsheet program failed: %s\n", office.readAllStandardError().constData());
    for (const QString& path : written) {
        const QString name = QFileInfo(path).completeBaseName();
        QProcess pages;
        pages.start("pdftoppm", {"-png", "-r", "60", "-f", "1", "-l", "1", "-singlefile",
                                 converted.filePath(name + ".pdf"), folder + '/' + name});
        if (pages.waitForFinished(60'000) && pages.exitCode() == 0) {
            std::printf("%-24s %s.xlsx, %s.png\n", qPrintable(name), qPrintable(name), qPrintable(name));
        } else {
            std::printf("%-24s FAILED: no first page\n", qPrintable(name));
            ++failed;
        }
    }
    return failed;
}

} // namespace
} // namespace borvantis::gallery

int main(int argc, char* argv[])
{
    using namespace borvantis;
    // The pictures show what the smallest screen that the firm supports shows: 1366 x 768.
    QTemporaryDir screenFolder;
    const QString screenFile = screenFolder.filePath("screen.json");
    if (QFile file(screenFile); file.open(QIODevice::WriteOnly))
        file.write(R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1366, "height": 768,)"
                   R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + screenFile).toLocal8Bit());
    // The offscreen screen says this of every window, which would bury the list of pictures.
    static const QtMessageHandler usual = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& where, const QString& text) {
        if (!text.contains("propagateSizeHints"))
            usual(type, where, text);
    });
    const QApplication application(argc, argv);
    QStringList arguments = QApplication::arguments().mid(1);
    int seconds = 0;
    int steps = 60; // on each form before the next is played
    std::uint64_t seed = 1;
    QString only;       // one form, with the seed that the report gave
    QStringList chosen; // the forms to play, in turn; all when empty
    bool understood = !arguments.isEmpty();
    const QString given = understood ? arguments.takeFirst() : QString();
    while (understood && !arguments.isEmpty()) {
        const QString option = arguments.takeFirst();
        bool number = !arguments.isEmpty();
        if (option == "--keys" && number)
            seconds = arguments.takeFirst().toInt(&number);
        else if (option == "--seed" && number)
            seed = arguments.takeFirst().toULongLong(&number);
        else if (option == "--only" && number)
            only = arguments.takeFirst();
        else if (option == "--steps" && number)
            steps = arguments.takeFirst().toInt(&number);
        else if (option == "--forms" && number)
            chosen = arguments.takeFirst().split(',', Qt::SkipEmptyParts);
        else
            number = false;
        understood = number;
    }
    if (!understood || given.startsWith('-')) {
        std::fprintf(stderr, "usage: borvantis-gallery FOLDER [--keys SECONDS [--seed N] [--steps N] [--only FORM | "
                             "--forms FORM,...]]\n");
        return 2;
    }
    const QString folder = QDir(given).absolutePath();
    QDir().mkpath(folder);
    applyTheme();

    const QTemporaryDir firmFolder;
    const sample::Firm firm = sample::writeFirm(firmFolder.path(), sample::Size::small);
    int failed = 0;
    if (seconds > 0) {
        // The forms that would take the database away from the others, or change its structure or its record
        // under them, are left out.
        std::vector<gallery::Shown> forms = gallery::forms();
        std::erase_if(forms, [&chosen](const gallery::Shown& form) {
            return QStringList{"DataMake", "MakeTabl", "Structur", "MenuProj"}.contains(form.name) ||
                   (!chosen.isEmpty() && !chosen.contains(form.name));
        });
        // What the careless user types as a file or folder name lands here, not where the tool was started.
        QDir::setCurrent(folder);
        gallery::Monkey monkey(firm, firmFolder.path(), folder + "/keys.log");
        QElapsedTimer timer;
        timer.start();
        for (std::uint64_t round = 0; timer.elapsed() < 1000LL * seconds; ++round) {
            for (std::size_t place = 0; place < forms.size() && timer.elapsed() < 1000LL * seconds; ++place) {
                if (!only.isEmpty() && only != forms[place].name)
                    continue;
                const std::uint64_t formSeed = only.isEmpty() ? seed + round * 1000 + place : seed;
                std::fprintf(stderr, "%s seed %llu\n", forms[place].name, static_cast<unsigned long long>(formSeed));
                failed += monkey.play(forms[place], formSeed, steps) ? 0 : 1;
            }
            if (!only.isEmpty())
                break;
        }
        std::printf("%d steps on %zu forms in %.0f s, %d throws\n", monkey.steps, forms.size(),
                    timer.elapsed() / 1000.0, failed);
        return failed == 0 ? 0 : 1;
    }
    gallery::Sitting sitting(firm);
    for (const auto& form : gallery::forms())
        failed += gallery::picture(sitting, form, folder) ? 0 : 1;
    for (const auto& layout : gallery::layouts())
        failed += gallery::print(sitting, layout, folder) ? 0 : 1;
    failed += gallery::pictureWorkbooks(sitting, folder);
    return failed == 0 ? 0 : 1;
}
