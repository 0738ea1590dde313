#include "maintenance/rules/online_update.h"
#include "common/context.h"
#include "common/forms/notices.h"
#include "maintenance/forms/maintenance_forms.h"
#include "platform/forms/kit.h"
#include "platform/net/http.h"
#include "platform/os/paths.h"
#include "platform/os/programs.h"
#include "platform/values/failure.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTime>

namespace borvantis::maintenance {
namespace {

constexpr int cells = 20;
// An update is a whole program, fetched over whatever line the site has.
constexpr auto archiveTimeLimit = std::chrono::minutes(30);

/// The first failure of a check, which ends it. Its text is the box's.
struct Stop {
    QString text;
    QString title = "Problem";
};

QString pageText(const QByteArray& page)
{
    return QString::fromUtf8(page);
}

class OnlineUpdate : public Form {
public:
    explicit OnlineUpdate(Context& context) : Form(context, "OnlineUpdate", "Online Update Check"), context_(context)
    {
        layOut(Column{
            Item{"Online Update Check", headingText},
            message_,
            Fields{fileSize_, Row{downloaded_, percent_}, started_, remaining_, bar_},
            Buttons{check_, Stretch{}, quit_},
        });
        showProgressArea(false);
        onActiveAgain([this] { message_.setText(""); });
        check_.focus();
    }

private:
    void showProgressArea(bool shown)
    {
        for (Control* control :
             std::initializer_list<Control*>{&fileSize_, &downloaded_, &percent_, &started_, &remaining_, &bar_})
            control->setVisible(shown);
    }

    void check()
    {
        check_.setEnabled(false);
        refresh();
        try {
            checkForUpdate();
        } catch (const Stop& stop) {
            warn(stop.text, stop.title);
        }
        message_.setText("");
        check_.setEnabled(true);
    }

    net::HttpOptions options(std::chrono::milliseconds timeLimit = std::chrono::seconds(60)) const
    {
        return {.timeLimit = timeLimit, .certificateFile = context_.installation.updateCertificate};
    }

    void checkForUpdate()
    {
        takeBuiltInIfMissing(context_.settings, context_.places);
        UpdateSource source;
        try {
            source = updateSource(context_.installation, context_.places.installationFile());
        } catch (const Failure& failure) {
            throw Stop{failure.text()};
        }
        const QString& server = source.server;
        // Before a login the temporary folder may have gone; it is made again, for this user alone.
        try {
            os::makePrivateFolder(context_.places.tempDir);
        } catch (const Failure& failure) {
            throw Stop{failure.text()};
        }

        const QString page = fetchVersionPage(server);
        const VersionPage offered = readVersionPage(page.toUtf8());
        if (offered.product.isEmpty())
            throw Stop{"No Update Information found:\n" + page, "Problem?"};
        if (!offered.product.startsWith(systemName.toUpper()))
            throw Stop{"Update for WRONG PRODUCT found:\n" + page};
        if (!offersNewer(offered, runningVersionText()))
            throw Stop{"No Update found:\n" + page, "System up-to-date"};
        if (!borvantis::confirm(desk(),
                                "There is an Update available (in Zip format)\nDo you want to install it.\n\n" + page,
                                "Download Update", MessageIcon::exclamation))
            return;

        const QString archive = download(archiveAddress(server, offered));
        const QString program = takeOut(archive);
        try {
            checkProgram(program, source.publicKey, runningVersionText());
        } catch (const Failure& failure) {
            QDir(QFileInfo(program).path()).removeRecursively();
            QFile::remove(archive);
            throw Stop{"The downloaded update failed verification, and it was not installed.\n\n" + failure.text()};
        }
        handOver(program);
    }

    /// The page's text, or the error in its place after the box that shows it.
    QString fetchVersionPage(const QString& server)
    {
        const QString file = context_.places.tempDir + "BorvantisLatest.html";
        QFile::remove(file);
        const net::HttpAnswer answer = context_.http.download(server + "BorvantisLatest.html", file, {}, options());
        QByteArray body;
        if (answer.succeeded()) {
            try {
                body = os::readFile(file);
            } catch (const Failure&) {
            }
        }
        QFile::remove(file);
        if (!body.isEmpty())
            return pageText(body);
        const QString error = answerError(answer);
        warn("Error:\n" + error);
        return error;
    }

    static QString answerError(const net::HttpAnswer& answer)
    {
        if (!answer.error.isEmpty())
            return answer.error;
        return answer.status == 0 ? QString("The server sent nothing.")
                                  : QString("The server answered %1.").arg(answer.status);
    }

    QString download(const QString& address)
    {
        const QString archive = context_.places.tempDir + "Borvantis.zip";
        startProgress();
        message_.showNow("Downloading, please wait...");
        if (QFile::exists(archive))
            QFile::remove(archive);
        if (QFile::exists(archive))
            throw Stop{"Problem saving download file locally, unable to delete existing version."};
        const net::HttpAnswer answer = context_.http.download(
            address, archive, [this](qint64 received, qint64 total) { showProgress(received, total); },
            options(archiveTimeLimit));
        message_.showNow("");
        if (!answer.succeeded())
            throw Stop{"Error:\n" + answerError(answer)};
        if (!QFile::exists(archive))
            throw Stop{"Problem saving download file locally, unable to write new version to disk."};
        return archive;
    }

    QString takeOut(const QString& archive)
    {
        try {
            return takeProgramOut(context_.programs, zipProgramOf(context_.settings, context_.places), archive,
                                  context_.places.tempDir + "update/");
        } catch (const Failure& failure) {
            throw Stop{failure.text()};
        }
    }

    void handOver(const QString& program)
    {
        Settings& settings = context_.settings;
        // "TEMPDIR" is how the settings file says that the program stayed in the temporary folder: no folder of
        // that name is ever made.
        const bool noUpdateFolder =
            settings.updateLocation.trimmed().isEmpty() || settings.updateLocation.trimmed() == "TEMPDIR";
        if (!noUpdateFolder) {
            try {
                copyToUpdateFolder(program, settings.updateLocation);
            } catch (const Failure& failure) {
                throw Stop{"The new program could not be copied to the update folder " + settings.updateLocation +
                           ", so it was not installed.\n\n" + failure.text()};
            }
        }
        bool started = false;
        try {
            started = startUpdater(context_.programs, context_.places, program);
        } catch (const Failure& failure) {
            throw Stop{"The update cannot be handed over, so it was not installed.\n\n" + failure.text()};
        }
        if (noUpdateFolder)
            settings.updateLocation = "TEMPDIR";
        saveSettings(context_);
        if (!started)
            warn("Unable to locate the File/Page:\n" + context_.places.whereAmI + updaterFileName);
        closeAllForms(context_);
    }

    void startProgress()
    {
        clock_.start();
        startedAt_ = context_.clock.now().time().toString("HH:mm:ss");
        remainingText_.clear();
        showProgress(0, 0);
        showProgressArea(true);
        refresh();
    }

    void showProgress(qint64 received, qint64 total)
    {
        const QLocale british(QLocale::English, QLocale::UnitedKingdom);
        sizeText_ = british.toString(total) + " bytes";
        receivedText_ = british.toString(received) + " bytes";
        const qint64 filled = total > 0 ? std::min<qint64>(cells, received * cells / total) : 0;
        percentText_ = total > 0 ? QString("%1%").arg(received * 100 / total) : QString();
        barText_ = QString(filled, QChar(0x25A0)) + QString(cells - filled, QChar(0x25A1));
        if (total > 0 && received > 0) {
            const qint64 left = clock_.elapsed() * (total - received) / received / 1000;
            remainingText_ = QTime(0, 0).addSecs(static_cast<int>(left)).toString("HH:mm:ss");
        }
        refresh();
    }

    void warn(const QString& text, const QString& title = "Problem") { borvantis::warn(desk(), text, title); }

    Context& context_;
    QElapsedTimer clock_;
    QString sizeText_;
    QString receivedText_;
    QString percentText_;
    QString startedAt_;
    QString remainingText_;
    QString barText_;

    Label message_{"", redText, "Message"};
    Shown fileSize_{"File Size", sizeText_};
    Shown downloaded_{"Downloaded thus far", receivedText_};
    Shown percent_{"Percentage downloaded", percentText_, noLabel}; // beside the bytes, under their label
    Shown started_{"Started Download at", startedAt_};
    Shown remaining_{"Approx. Time Remaining", remainingText_};
    Shown bar_{"Progress", barText_};
    QuitButton quit_;
    Button check_{"Check On-Line for an Update Now", [this] { check(); }, {.key = 'C', .primary = true}};
};

} // namespace

void onlineUpdate(Context& context)
{
    OnlineUpdate(context).run();
}

bool takeUpdateFromFolder(Context& context)
{
    const QString folder = context.settings.updateLocation;
    const FolderOffer offer = offerIn(folder, runningVersionText(), QCoreApplication::applicationFilePath());
    if (offer.kind == FolderOffer::nothing)
        return false;
    const QString notInstalled = "The program in the update folder " + folder + " is not installed.\n\n";
    if (offer.kind == FolderOffer::signedOldWay) {
        warn(context, notInstalled + "It is signed the old way, over the program alone without its version, and such "
                                     "an update is no longer installed: the publisher must sign it again with its "
                                     "version.");
        return false;
    }
    const QByteArray key = publisherKey(context.installation);
    if (key.isEmpty()) {
        warn(context, notInstalled +
                          "It cannot be checked, because the publisher's key for checking updates is not "
                          "set in " +
                          context.places.installationFile() + ".");
        return false;
    }
    // The update folder is shared, so what lies there is copied to this user's own folder and checked there; the
    // updater checks those very bytes again before it installs them.
    QString program;
    try {
        os::makePrivateFolder(context.places.tempDir);
        program = takeFromUpdateFolder(offer.program, context.places.tempDir + "update/");
        checkProgram(program, key, runningVersionText());
    } catch (const Failure& failure) {
        warn(context, notInstalled + failure.text());
        return false;
    }
    try {
        return startUpdater(context.programs, context.places, program);
    } catch (const Failure&) {
        return false; // the program goes on as it is
    }
}

} // namespace borvantis::maintenance
