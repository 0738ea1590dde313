#pragma once

#include "platform/os/programs.h"

#include <QJsonArray>
#include <QString>

#include <chrono>
#include <vector>

namespace borvantis::office {

struct Replacement {
    QString find;
    QString text; ///< may hold line breaks
};

/// Work on word-processor documents, given by their local paths.
/// Every call throws Failure if the word processor is missing, fails or takes too long; no file is then changed.
class WordProcessor {
public:
    virtual ~WordProcessor() = default;

    /// Makes the replacements in order, regardless of case, in the body, headers and footers, and saves the document
    /// in place, in the format that its content shows, whatever its name. Inserted text is plain text, and is never
    /// searched again, so a value cannot bring in a field, a style or another replacement.
    virtual void replaceTexts(const QString& document, const std::vector<Replacement>& replacements) = 0;

    /// Makes a .doc from a skeleton in flat OpenDocument text (.fodt).
    virtual void makeDocument(const QString& skeleton, const QString& document) = 0;

    /// Prints on the named queue, or on the default one, as one job: it counts as printed once the queue has taken it.
    virtual void print(const QString& document, const QString& printer) = 0;
};

/// Drives LibreOffice through the program borvantis-writer, so that a crash or a hang there cannot take this program
/// down. Macros are off. Windows repaint while it waits, but take no input.
class LibreOfficeWriter final : public WordProcessor {
public:
    struct Options {
        QString program; ///< borvantis-writer beside the running program, unless given
        std::chrono::milliseconds timeLimit = std::chrono::seconds(90);
    };

    explicit LibreOfficeWriter(os::Programs& programs = os::systemPrograms()) : programs_(programs) {}
    explicit LibreOfficeWriter(Options options, os::Programs& programs = os::systemPrograms())
        : options_(std::move(options)), programs_(programs)
    {}

    void replaceTexts(const QString& document, const std::vector<Replacement>& replacements) override;
    void makeDocument(const QString& skeleton, const QString& document) override;
    void print(const QString& document, const QString& printer) override;

private:
    QByteArray convert(const QString& document, const QString& format, const QJsonArray& replacements = {});

    Options options_;
    os::Programs& programs_;
};

} // namespace borvantis::office
