/*
 * Checks fixed-width text held as bytes of a one-byte code page: padding and cutting, comparison,
 * conversion and capitals.
 */
#include "platform/values/failure.h"
#include "support/values/printing.h"

namespace borvantis {
namespace {

TEST(Text, IsPaddedOrCutToItsWidthInBytes)
{
    // Each sign takes one byte, £ as A3 and € as 80, so two blanks fill the four.
    EXPECT_EQ(Text<4>("£€").bytes(), "\xA3\x80  ");
    EXPECT_EQ(Text<3>("BOBBY").str(), "BOB");
    EXPECT_EQ(Text<5>::rightJustified("12 ").str(), "   12");
    EXPECT_EQ(Text<3>::zeroPadded("7").str(), "007");
}

TEST(Text, ComparesWholeAndInByteOrder)
{
    EXPECT_EQ(Text<8>("BOB"), Text<3>("BOB"));
    EXPECT_NE(Text<3>("BOB"), "BOBBY");
    EXPECT_NE(Text<3>(" 1"), "1");
    EXPECT_LT(Text<3>("Z"), Text<3>("a"));
    // É is byte C9 and z is 7A, so bytes must compare as unsigned.
    EXPECT_LT(Text<3>("z"), Text<3>("É"));
}

TEST(CodePage, CarriesEveryByteAndRefusesWhatItLacks)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte)
        all.push_back(static_cast<char>(byte));
    EXPECT_EQ(toCodePage(fromCodePage(all)), all);
    EXPECT_THROW(Text<10>("Łódź"), Failure);
    EXPECT_EQ(upperCased("straße µ é ÿ"), "STRAßE µ É Ÿ");
}

} // namespace
} // namespace borvantis
