#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace borvantis::office {

/// Writes into the workstation folder those word lists that it lacks: WORDS1 (building-trade terms),
/// WORDS2 (abbreviations) and WORDS3 (the user's own words). Throws Failure.
void writeMissingWordLists(const QString& workstationFolder);

struct Misspelling {
    qsizetype position = 0;
    QString word;
};

/// British spelling, widened by the workstation's word lists. Nothing is read until the first word is checked;
/// that throws Failure if the dictionary is not installed.
class Spelling {
public:
    explicit Spelling(QString workstationFolder);
    ~Spelling();

    /// The first unknown word at or after a position. References with digits, and mail and web addresses, are passed.
    std::optional<Misspelling> nextMisspelling(const QString& text, qsizetype from = 0);

    /// The likeliest first.
    QStringList suggestions(const QString& word);

    /// Keeps a word in the user's own list. Throws Failure.
    void addWord(const QString& word);

private:
    class Dictionary;
    Dictionary& dictionary();

    QString folder_;
    std::unique_ptr<Dictionary> dictionary_;
};

} // namespace borvantis::office
