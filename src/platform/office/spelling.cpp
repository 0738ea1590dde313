/*
 * Checks words against the Hunspell dictionary and the workstation's three word lists, which are
 * loaded together when a word first has to be looked up. Finding, suggesting and adding all go
 * through that one loaded dictionary, while suggestions and additions also open the lists on disk.
 */
#include "platform/office/spelling.h"

#include "platform/office/word_lists.h"
#include "platform/store/store.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <hunspell.hxx>

namespace borvantis::office {
namespace {

QByteArray dictionaryFile(const QString& extension)
{
    const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, "hunspell/en_GB." + extension);
    if (path.isEmpty())
        throw Failure("Spelling cannot be checked: the British dictionary (hunspell-en-gb) is not installed.");
    return path.toLocal8Bit();
}

} // namespace

class Spelling::Dictionary : public Hunspell {
public:
    Dictionary() : Hunspell(dictionaryFile("aff"), dictionaryFile("dic")) {}
};

Spelling::Spelling(QString workstationFolder) : folder_(std::move(workstationFolder)) {}

Spelling::~Spelling() = default;

Spelling::Dictionary& Spelling::dictionary()
{
    if (dictionary_)
        return *dictionary_;

    // Held locally until the last list is in: if a step throws, dictionary_ stays empty and the
    // next call starts afresh. The missing lists must be written before they are read.
    auto loaded = std::make_unique<Dictionary>();
    writeMissingWordLists(folder_);
    const TableFolder lists(folder_);
    for (const auto* list : {&WORDS1, &WORDS2, &WORDS3}) {
        for (const auto& listed : lists[*list])
            loaded->add(listed.word.trimmed().toStdString());
    }
    dictionary_ = std::move(loaded);
    return *dictionary_;
}

std::optional<Misspelling> Spelling::nextMisspelling(const QString& text, qsizetype from)
{
    static const QRegularExpression tokens(R"((?<passed>\S*(?:\d|@|://|www\.)\S*)|\p{L}+(?:['’]\p{L}+)*)");
    for (const QRegularExpressionMatch& token : tokens.globalMatch(text)) {
        const bool isWord = token.capturedLength("passed") == 0 && token.capturedLength() > 1;
        // Matching starts at the beginning of the text even when `from` is later, so a position
        // inside a word skips that word rather than checking its tail.
        if (isWord && token.capturedStart() >= from && !dictionary().spell(token.captured().toStdString()))
            return Misspelling{token.capturedStart(), token.captured()};
    }
    return std::nullopt;
}

QStringList Spelling::suggestions(const QString& word)
{
    QStringList found;
    for (const std::string& suggestion : dictionary().suggest(word.toStdString()))
        found << QString::fromStdString(suggestion).replace(u'’', u'\'');
    const TableFolder lists(folder_);
    for (const auto& listed : lists[WORDS1].by(&ListedWord::sound).under(Text<4>(soundex(word))))
        found << listed.word.trimmed();
    // Keeps the first of equal words, so the dictionary's order stands ahead of the words that
    // merely sound alike.
    found.removeDuplicates();
    found.removeIf([](const QString& suggestion) { return !inCodePage(suggestion); });
    return found;
}

void Spelling::addWord(const QString& word)
{
    // Loading first also makes sure that WORDS3 exists before the transaction opens it. The word
    // joins the loaded dictionary only after the commit, so a failed write leaves it unknown.
    Dictionary& known = dictionary();
    TableFolder lists(folder_);
    Transaction transaction(lists, WORDS3);
    transaction.append(WORDS3, {word, soundex(word)});
    transaction.commit();
    known.add(word.toStdString());
}

} // namespace borvantis::office
