/*
 * Tests numberText and printedNumber. numberText formats a number with a leading blank for its
 * sign, at most seven significant digits and no zero before the point. It switches to an E
 * exponent when the fixed form would be too long or too small. printedNumber adds one trailing
 * blank. The file also checks leadingNumber, which reads the number at the start of a typed
 * answer.
 */
#include "numbertext.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace {

struct SingleCase
{
    const char *name;
    float value;
    const char *text;
    // Shows only the row's name in test output.
    friend void PrintTo(const SingleCase &c, std::ostream *out) { *out << c.name; }
};

class NumberTextSingle : public testing::TestWithParam<SingleCase>
{
};

TEST_P(NumberTextSingle, MatchesTheClassicForm)
{
    // One row checks both functions: printedNumber must equal numberText plus one blank.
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
    // The smallest qint16, whose magnitude a qint16 cannot hold, still prints in full.
    EXPECT_EQ(numberText(std::numeric_limits<qint16>::min()), QStringLiteral("-32768"));
}

struct NumberCase
{
    const char *name;
    const char *text;
    std::optional<double> value; // none: not a number
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const NumberCase &row, std::ostream *out)
{
    *out << row.name;
}

class LeadingNumber : public testing::TestWithParam<NumberCase>
{
};

// A typed answer counts from the number it starts with; one that starts with no number is 0.
TEST_P(LeadingNumber, ReadsTheLongestNumberAtTheStart)
{
    const NumberCase &row = GetParam();
    // -12345 is not among the expected values, so a success that wrote nothing fails the
    // comparison.
    double value = -12345;
    const bool read = leadingNumber(QString::fromUtf8(row.text), value);
    EXPECT_EQ(read, row.value.has_value());
    if (row.value && read) {
        EXPECT_DOUBLE_EQ(value, *row.value);
    }
}

// Text with no number still succeeds and reads as 0; only a number too large for a double fails,
// even when text follows it.
INSTANTIATE_TEST_SUITE_P(
    Answers, LeadingNumber,
    testing::Values(NumberCase {"Whole", "14", 14}, NumberCase {"FollowedByLetters", "14abc", 14},
                    NumberCase {"LeadingBlanksAndTab", " \t 12", 12},
                    NumberCase {"Fraction", "10.5cm", 10.5},
                    NumberCase {"SignedExponent", "-2.5e+1x", -25},
                    NumberCase {"FortranExponent", "1D2", 100},
                    NumberCase {"ExponentWithoutDigitsIsNotPartOfIt", "7e+", 7},
                    NumberCase {"ExponentLetterThenText", "7east", 7},
                    NumberCase {"SecondPointEndsIt", "1.2.3", 1.2},
                    NumberCase {"DecimalCommaEndsIt", "1,5", 1},
                    NumberCase {"InnerBlankEndsIt", "1 2", 1},
                    NumberCase {"NonLatinDigitEndsIt", "3\u0663", 3},
                    NumberCase {"Empty", "", 0}, NumberCase {"LettersOnly", "abc", 0},
                    NumberCase {"LetterFirst", "x14", 0}, NumberCase {"SignOnly", "-", 0},
                    NumberCase {"PointOnly", ".", 0}, NumberCase {"BlanksOnly", "   ", 0},
                    NumberCase {"TooLargeForADouble", "1e400abc", std::nullopt}),
    [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

} // namespace
