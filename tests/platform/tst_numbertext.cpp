#include "numbertext.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

struct SingleCase
{
    const char *name;
    float value;
    const char *text;
};

class NumberTextSingle : public testing::TestWithParam<SingleCase>
{
};

TEST_P(NumberTextSingle, MatchesTheClassicForm)
{
    EXPECT_EQ(numberText(GetParam().value), QString::fromLatin1(GetParam().text));
    EXPECT_EQ(printedNumber(GetParam().value), QString::fromLatin1(GetParam().text) + ' ');
}

INSTANTIATE_TEST_SUITE_P(
        Values, NumberTextSingle,
        testing::Values(SingleCase {"zero", 0.0f, " 0"}, SingleCase {"negativeZero", -0.0f, " 0"},
                        SingleCase {"half", 0.5f, " .5"}, SingleCase {"minusHalf", -0.5f, "-.5"},
                        SingleCase {"two", 2.0f, " 2"}, SingleCase {"minusOne", -1.0f, "-1"},
                        SingleCase {"oneTenth", 0.1f, " .1"},
                        SingleCase {"sevenDigits", 1234567.0f, " 1234567"},
                        SingleCase {"roundedToSevenDigits", 2.123456789f, " 2.123457"},
                        SingleCase {"large", 12345678.0f, " 1.234568E+07"},
                        SingleCase {"smallFixed", 0.0001f, " .0001"},
                        SingleCase {"tiny", 0.00001f, " 1E-05"},
                        SingleCase {"negativeFraction", -0.25f, "-.25"},
                        SingleCase {"twoPointFiveFive", 2.55f, " 2.55"}),
        [](const testing::TestParamInfo<SingleCase> &info) { return std::string(info.param.name); });

TEST(NumberText, WholeNumbersHaveASignPlace)
{
    EXPECT_EQ(numberText(53), QStringLiteral(" 53"));
    EXPECT_EQ(numberText(0), QStringLiteral(" 0"));
    EXPECT_EQ(numberText(-3), QStringLiteral("-3"));
    EXPECT_EQ(numberText(std::numeric_limits<qint16>::min()), QStringLiteral("-32768"));
}

} // namespace
