/*
 * Keeps three lists of words as tables in a workstation's folder, each word stored with a
 * four-character sound code. For each table that is missing, writeMissingWordLists has write
 * create it, split the text at line breaks and append the words in one transaction. A table that
 * is there is left as it is, so words added to it stay.
 */
#include "platform/office/word_lists.h"

#include "platform/office/spelling.h"
#include "platform/os/paths.h"
#include "platform/store/store.h"

namespace borvantis::office {
namespace {

TableOf<ListedWord> wordList(std::string_view name)
{
    return {name,
            {column("WORD", &ListedWord::word), column("SOUND", &ListedWord::sound)},
            {tag("TEXT", &ListedWord::word), tag("SOUND", &ListedWord::sound)}};
}

void write(TableFolder& folder, const TableOf<ListedWord>& list, const QByteArray& words)
{
    folder.create(list);
    try {
        Transaction transaction(folder, list);
        for (const QString& word : QString::fromUtf8(words).split('\n', Qt::SkipEmptyParts))
            transaction.append(list, {word, soundex(word)});
        transaction.commit();
    } catch (const Failure&) {
        folder.drop(list.name()); // an empty list would pass for a written one at the next start
        throw;
    }
}

} // namespace

const TableOf<ListedWord> WORDS1 = wordList("WORDS1");
const TableOf<ListedWord> WORDS2 = wordList("WORDS2");
const TableOf<ListedWord> WORDS3 = wordList("WORDS3");

QString soundex(const QString& word)
{
    constexpr std::string_view digits = "0123012-02245501262301-202"; // A to Z; H and W do not part like sounds
    QString code;
    char previous = 0;
    // The digit last met counts even if it was not written: a vowel's 0 lets the same digit come
    // again, while H and W leave it alone. ASHCRAFT gives A, 2 for S, nothing for H and C, then 6,
    // 1 and 3, cut to A261.
    for (const char letter : word.toUpper().toLatin1()) {
        if (letter < 'A' || letter > 'Z')
            continue;
        const char digit = digits[letter - 'A'];
        if (code.isEmpty())
            code += letter;
        else if (digit > '0' && digit != previous)
            code += digit;
        if (digit != '-')
            previous = digit;
    }
    // LEE is filled up to L000, and a word without any letter from A to Z gives 0000.
    return code.leftJustified(4, '0', true);
}

void writeMissingWordLists(const QString& workstationFolder)
{
    os::makeFolder(workstationFolder);
    TableFolder folder(workstationFolder);
    if (!folder.has(WORDS1.name()))
        write(folder, WORDS1, os::readFile(":/words/WORDS1.txt"));
    if (!folder.has(WORDS2.name()))
        write(folder, WORDS2, os::readFile(":/words/WORDS2.txt"));
    if (!folder.has(WORDS3.name()))
        write(folder, WORDS3, {});
}

} // namespace borvantis::office
