/*
 * Tests how passwords are digested, compared and first handed out. Digests are made at the cheap
 * cost where the cost itself is not in question.
 */
#include "common/passwords.h"
#include "platform/values/text.h"
#include "support/values/printing.h"

#include <gmock/gmock.h>

namespace borvantis {
namespace {

TEST(Passwords, OnlyTheFirstTenCharactersCountInAnyCase)
{
    // Padded to the full 128 characters, as a fixed-width column would hold it, so matching must
    // cope with trailing blanks.
    const QString stored = Text<128>(digestPassword("scaffolding", DigestCost::cheap)).padded();
    // SCAFFOLDIN is exactly the first ten letters of the stored password; whatever follows them is
    // ignored. Nine letters are too few.
    for (const char* right : {"SCAFFOLDIN", "scaffoldinXYZ"})
        EXPECT_TRUE(passwordMatches(right, stored)) << right;
    for (const char* wrong : {"SCAFFOLDI", "", "XSCAFFOLDIN"})
        EXPECT_FALSE(passwordMatches(wrong, stored)) << wrong;
    EXPECT_FALSE(passwordMatches("BRICKS", digestPassword("BRICK", DigestCost::cheap)));
}

TEST(Passwords, NothingMatchesWhatIsNoDigest)
{
    EXPECT_FALSE(passwordMatches("", ""));
    EXPECT_FALSE(passwordMatches("BRICK", "BRICK"));
    // The right length alone does not make a text a digest.
    EXPECT_FALSE(isDigest(QString(128, 'x')));
}

TEST(Passwords, DigestsAreSaltedAndTellTheirCost)
{
    const QString usual = digestPassword("BRICK");
    const QString cheap = digestPassword("BRICK", DigestCost::cheap);
    EXPECT_TRUE(passwordMatches("brick ", usual));
    EXPECT_FALSE(isCheapDigest(usual));
    EXPECT_TRUE(isCheapDigest(cheap));
    // The salt differs each time, so digests cannot be compared with each other; passwordMatches
    // has to be used.
    EXPECT_NE(cheap, digestPassword("BRICK", DigestCost::cheap));
}

TEST(Passwords, AFirstPasswordIsTenRandomCapitals)
{
    EXPECT_THAT(randomPassword().toStdString(), testing::MatchesRegex("[A-Z]{10}"));
    EXPECT_NE(randomPassword(), randomPassword());
}

} // namespace
} // namespace borvantis
