#pragma once

#include "support/os/run_program.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

namespace borvantis::test {

/// A print server of the test's own, with one queue, which every lp and lpstat of the test reaches; the jobs that
/// it took are kept to be read back. Nothing of the machine's own printing is touched.
class PrintQueue {
public:
    explicit PrintQueue(QString name = "Office") : name_(std::move(name))
    {
        for (const char* folder : {"spool", "cache", "state", "log", "root"})
            QDir(root_.path()).mkpath(folder);
        write("cupsd.conf", "Listen " + socket() +
                                "\nLogLevel warn\nWebInterface No\nBrowsing No\n"
                                "PreserveJobFiles Yes\nPreserveJobHistory Yes\n"
                                "<Location />\n Order allow,deny\n Allow all\n</Location>\n"
                                "<Policy default>\n <Limit All>\n  Order deny,allow\n </Limit>\n</Policy>\n");
        write("cups-files.conf", "ServerRoot " + path("root") + "\nRequestRoot " + path("spool") + "\nCacheDir " +
                                     path("cache") + "\nStateDir " + path("state") + "\nTempDir " + path("spool") +
                                     "\nErrorLog " + path("log/error_log") + "\nAccessLog " + path("log/access_log") +
                                     "\nPageLog " + path("log/page_log") + "\nFileDevice Yes\n");
        server_.start("/usr/sbin/cupsd", {"-f", "-c", path("cupsd.conf"), "-s", path("cups-files.conf")});
        if (!server_.waitForStarted())
            throw std::runtime_error("The print server cupsd is not installed");
        wasServer_ = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", socket().toLocal8Bit());
        for (int tries = 0; !QFile::exists(socket()) && tries < 100; ++tries)
            QThread::msleep(50);
        // A raw queue hands on what it is given, so that each job's file is the document as it was sent.
        outputOf("/usr/sbin/lpadmin", {"-p", name_, "-E", "-v", "file:///dev/null", "-m", "raw"});
    }

    ~PrintQueue()
    {
        server_.terminate();
        server_.waitForFinished();
        if (wasServer_.isNull())
            qunsetenv("CUPS_SERVER");
        else
            qputenv("CUPS_SERVER", wasServer_);
    }

    const QString& name() const { return name_; }

    /// The documents that the queue took, in order.
    QStringList jobFiles() const
    {
        QStringList files;
        for (const QString& file : QDir(path("spool")).entryList({"d*-001"}, QDir::Files, QDir::Name))
            files << path("spool/" + file);
        return files;
    }

    /// From now on the queue refuses every job.
    void refuseJobs() { outputOf("/usr/sbin/cupsreject", {name_}); }

private:
    QString path(const QString& name) const { return root_.filePath(name); }
    QString socket() const { return path("cups.sock"); }
    void write(const QString& name, const QString& text) const
    {
        QFile file(path(name));
        file.open(QIODevice::WriteOnly);
        file.write(text.toUtf8());
    }

    QTemporaryDir root_;
    QString name_;
    QProcess server_;
    QByteArray wasServer_;
};

} // namespace borvantis::test
