#pragma once

#include "platform/office/word_processor.h"
#include "platform/os/paths.h"
#include "platform/values/failure.h"

#include <QStringList>

namespace borvantis::test {

/// Treats documents as plain text.
class FakeWordProcessor final : public office::WordProcessor {
public:
    QStringList printed;
    QStringList printedOn; ///< the queue of each print, empty for the default one
    int merged = 0;        ///< documents whose texts were replaced
    QString failsFor;      ///< unless empty, a merge of a document whose name holds this text fails
    /// When set, the work is handed on to it, LibreOffice for one, once what is asked of the fake has been checked.
    office::WordProcessor* real = nullptr;
    QString failure; ///< unless empty, every call fails with this text

    void replaceTexts(const QString& document, const std::vector<office::Replacement>& replacements) override
    {
        failIfAsked();
        if (!failsFor.isEmpty() && document.contains(failsFor))
            throw Failure("The word processor stopped working.");
        if (real) {
            real->replaceTexts(document, replacements);
            ++merged;
            return;
        }
        QString content = QString::fromUtf8(os::readFile(document));
        // In two rounds, as the real one does, so that no value is searched again.
        for (std::size_t index = 0; index < replacements.size(); ++index)
            content.replace(replacements[index].find, QString("\u2983%1\u2984").arg(index), Qt::CaseInsensitive);
        for (std::size_t index = 0; index < replacements.size(); ++index)
            content.replace(QString("\u2983%1\u2984").arg(index), replacements[index].text);
        os::replaceFile(document, content.toUtf8());
        ++merged;
    }

    void makeDocument(const QString& skeleton, const QString& document) override
    {
        failIfAsked();
        if (real)
            return real->makeDocument(skeleton, document);
        os::replaceFile(document, os::readFile(skeleton));
    }

    void print(const QString& document, const QString& printer) override
    {
        failIfAsked();
        if (real)
            real->print(document, printer);
        printed << document;
        printedOn << printer;
    }

private:
    void failIfAsked() const
    {
        if (!failure.isEmpty())
            throw Failure(failure);
    }
};

} // namespace borvantis::test
