/*
 * Checks which words of a mixed text are reported, what is suggested for them, and that an added
 * word is still known to a new Spelling on the same folder.
 */
#include "platform/office/spelling.h"
#include "support/values/printing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace borvantis::office {

TEST(Spelling, IsBritishAndKnowsTheTradeAndTheUsersWords)
{
    const QTemporaryDir folder;
    const QString text = "Blockwork, COSHH and the café's colour to BS5628 (ann@acmee.example): color by Zorvex";
    Spelling spelling(folder.path());
    const auto first = spelling.nextMisspelling(text).value();
    EXPECT_EQ(first.word, "color");
    EXPECT_TRUE(spelling.suggestions("color").contains("colour"));
    EXPECT_TRUE(spelling.suggestions("telihandla").contains("telehandler"));
    // The search starts inside "color", whose remaining letters are not reported as a word.
    EXPECT_EQ(spelling.nextMisspelling(text, first.position + 1).value().word, "Zorvex");

    spelling.addWord("Zorvex");
    // This must leave the list with the added word alone.
    writeMissingWordLists(folder.path());
    EXPECT_FALSE(Spelling(folder.path()).nextMisspelling(text, first.position + 1));
}

} // namespace borvantis::office
