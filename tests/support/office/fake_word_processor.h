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
    QString failure; ///< unless empty, every call fails with this text

    void replaceTexts(const QString& document, const std::vector<office::Replacement>& replacements) override
    {
        failIfAsked();
        QString content = QString::fromUtf8(os::readFile(document));
        for (const auto& [find, text] : replacements)
            content.replace(find, text, Qt::CaseInsensitive);
        os::replaceFile(document, content.toUtf8());
    }

    void makeDocument(const QString& skeleton, const QString& document) override
    {
        failIfAsked();
        os::replaceFile(document, os::readFile(skeleton));
    }

    void print(const QString& document, const QString& /*printer*/) override
    {
        failIfAsked();
        printed << document;
    }

private:
    void failIfAsked() const
    {
        if (!failure.isEmpty())
            throw Failure(failure);
    }
};

} // namespace borvantis::test
