/*
 * Pins down the exact text that small helpers return for codes, names, memos, search keys and file
 * paths. Most cases are plain calls compared with a literal, where blanks and line ends count. The
 * last test works on real files in a temporary folder.
 */
#include "common/decoders.h"
#include "common/file_functions.h"
#include "common/text_functions.h"
#include "platform/os/paths.h"
#include "support/values/printing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace borvantis {

TEST(Decoders, UnknownCodesGiveNothing)
{
    EXPECT_EQ(decodeQaStatus("OT "), "On Trial");
    EXPECT_EQ(decodeMatlCopyNo(3), "Accounts Copy");
    // Joining the results lets one comparison prove that they are all empty. "OT " is known, but
    // "OTX" is not cut down to it.
    EXPECT_EQ(decodeQaStatus("OTX") + decodeQaStatus("") + decodeTenqStatus("X") + decodeCopyNo(0) + decodeCopyNo(4),
              "");
}

TEST(TextFunctions, BlankPartsLeaveNoGaps)
{
    EXPECT_EQ(fullName("  ", "John ", " Smith"), "John Smith");
    EXPECT_EQ(fullName("Mr", "", "Smith"), "Mr Smith");
    // The limit applies to the joined name: "Mr John Smith" cut to 5 characters is "Mr Jo".
    EXPECT_EQ(fullName("Mr", "John", "Smith", 5), "Mr Jo");
    EXPECT_EQ(telPref("   ", " 0113 "), "0113");
    EXPECT_EQ(contactDetails("0113 ", " ", "Bob"), "Tel: 0113 Contact: Bob");
}

TEST(TextFunctions, MemosAreReadByLines)
{
    // At width 8 a line breaks after a blank, which stays with the first part, and a word with no
    // blank is cut at 8. The closing line end adds no empty entry.
    EXPECT_EQ(memoLines("one two three\r\n\r\nabcdefghij\r\n", 8),
              (QStringList{"one two ", "three", "", "abcdefgh", "ij"}));
    // The blank last line is not counted, so LS1 is the last line and Leeds the one before it.
    EXPECT_EQ(lastLineBarOne("1 High St\r\nLeeds\r\nLS1\r\n  "), "Leeds");
    EXPECT_EQ(lastLineBarOne("Leeds"), "");
    // The second line padded to 3 gives "b" and two blanks; a missing second line at width 1 gives
    // one blank.
    EXPECT_EQ(padLine("a\r\nb", 2, 3) + padLine("a", 2, 1), "b   ");
    EXPECT_EQ(memoTrim("a\r\n\r\nb%/q%\r\n \r\n"), "a\r\n\r\nb\"\r\n");
    EXPECT_EQ(encodeText("it's\r\n\r\n"), "it%/L%s%/C%%/N%");
    // Encoding closes the text with a line break, so decoding returns one that the input lacked.
    EXPECT_EQ(uncodeText(encodeText("it's \"so\"")), "it's \"so\"\r\n");
}

TEST(TextFunctions, KeysAndMatches)
{
    // The last character moves up by one: C becomes D, and a blank becomes "!", the next character
    // in ASCII.
    EXPECT_EQ(justPast("ABC") + justPast("A "), "ABDA!");
    EXPECT_TRUE(worksOut(MatchMode::ends, "LTD", "Acme Ltd   "));
    EXPECT_FALSE(worksOut(MatchMode::starts, "LTD", "Acme Ltd"));
}

TEST(FileFunctions, NamesAsText)
{
    // The slash and the padding blanks become underscores, while dots become blanks.
    EXPECT_EQ(dosFile("AC/E      "), "AC_E______");
    EXPECT_EQ(dosFile("..."), "   ");
    EXPECT_EQ(myPathAbove("C:\\Data\\Firm\\"), "C:\\Data\\");
    EXPECT_EQ(myPathAbove("C:\\"), "C:");
    EXPECT_EQ(myPathAbove("/data/firm/"), "/data/");
}

TEST(FileFunctions, OnlyAPatternHasWildcardsAndAFailedCopyIsReported)
{
    const QTemporaryDir folder;
    os::replaceFile(folder.filePath("Letter.doc"), "text");
    EXPECT_TRUE(myFile(folder.filePath("LETTER.DOC")));
    // Wildcards are not expanded here, and a folder does not count as a file.
    EXPECT_FALSE(myFile(folder.filePath("*.doc")) || myFile(folder.path()) || myFile(""));
    EXPECT_TRUE(myFileMatching(folder.filePath("l?tter.*")));

    // The folder New does not exist yet, so the copy has to create it. The later failed copy onto
    // the same name must leave the first one's text in place.
    const QString copy = folder.filePath("New/Copy.doc");
    EXPECT_TRUE(copyFile(folder.filePath("letter.doc"), copy));
    EXPECT_FALSE(copyFile(folder.filePath("Missing.doc"), copy));
    EXPECT_EQ(os::readFile(copy), "text");
}

} // namespace borvantis
