#include "decimalnumber.h"

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

namespace {

// The C library's reading of the same number: E for D, and nothing it would take beyond our
// syntax (the callers only hand it numbers that parse).
std::string cSyntax(std::string text)
{
    for (char &c : text) {
        if (c == 'D' || c == 'd')
            c = 'e';
    }
    return text;
}

struct NumberCase
{
    const char *name;
    std::string text;
    std::optional<double> value; // none: not a number, or too large for a double
};

void PrintTo(const NumberCase &row, std::ostream *out)
{
    *out << row.name;
}

class NumberSyntax : public testing::TestWithParam<NumberCase>
{
};

TEST_P(NumberSyntax, ReadsDecimalNumbersOnly)
{
    const NumberCase &row = GetParam();
    const std::optional<DecimalNumber> number = DecimalNumber::parse(row.text);
    // Starts at a value no row expects, so a read that succeeds without writing its output fails
    // the comparison.
    double value = -12345;
    const bool read = number && number->toDouble(value);
    ASSERT_EQ(read, row.value.has_value());
    if (read) {
        EXPECT_EQ(value, *row.value);
        // EXPECT_EQ counts -0.0 and 0.0 as equal, so the sign is checked on its own.
        EXPECT_EQ(std::signbit(value), std::signbit(*row.value));
    }
}

// Underflow to zero succeeds and keeps the sign, while overflow fails. A zero mantissa succeeds
// whatever its exponent, even one far beyond the double range. Blanks anywhere, including a
// trailing form feed or vertical tab, and letters other than the four exponent letters are
// rejected.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberSyntax,
    testing::Values(NumberCase {"Whole", "42", 42}, NumberCase {"Negative", "-1.5", -1.5},
                    NumberCase {"PlusSign", "+2", 2}, NumberCase {"NoLeadingZero", ".5", 0.5},
                    NumberCase {"NoFraction", "5.", 5}, NumberCase {"LeadingZeros", "007", 7},
                    NumberCase {"Exponent", "1.5E-03", 0.0015},
                    NumberCase {"LowerCaseExponent", "2e+1", 20},
                    NumberCase {"FortranDoubleExponent", "0.1D+01", 1},
                    NumberCase {"LowerCaseFortranExponent", "0.1d-1", 0.01},
                    NumberCase {"NegativeZero", "-0", -0.0},
                    NumberCase {"ZeroWithAnExponent", "0.000e99999", 0},
                    NumberCase {"TooSmallIsZero", "1e-400", 0},
                    NumberCase {"TooSmallKeepsItsSign", "-1e-400", -0.0},
                    NumberCase {"TooLargeForADouble", "1e400", std::nullopt},
                    NumberCase {"HugeExponentDigits", "1e99999999999999999999", std::nullopt},
                    NumberCase {"HugeNegativeExponentDigits", "-1e-99999999999999999999", -0.0},
                    NumberCase {"LongMantissa", "0.000000000000000000000000000000000001e36", 1},
                    NumberCase {"LongWholePart", "100000000000000000000000000000e-29", 1},
                    NumberCase {"Empty", "", std::nullopt},
                    NumberCase {"SignOnly", "-", std::nullopt},
                    NumberCase {"PointOnly", ".", std::nullopt},
                    NumberCase {"SignAndPoint", "-.E1", std::nullopt},
                    NumberCase {"ExponentOnly", "e5", std::nullopt},
                    NumberCase {"ExponentWithoutDigits", "1e", std::nullopt},
                    NumberCase {"ExponentSignWithoutDigits", "1e+", std::nullopt},
                    NumberCase {"TwoSigns", "--1", std::nullopt},
                    NumberCase {"TwoPoints", "1.2.3", std::nullopt},
                    NumberCase {"DecimalComma", "1,5", std::nullopt},
                    NumberCase {"Underscore", "1_000", std::nullopt},
                    NumberCase {"Hexadecimal", "0x10", std::nullopt},
                    NumberCase {"Infinity", "inf", std::nullopt},
                    NumberCase {"NotANumber", "nan", std::nullopt},
                    NumberCase {"LettersAfter", "1e5x", std::nullopt},
                    NumberCase {"InnerBlank", "1 2", std::nullopt},
                    NumberCase {"LeadingBlank", " 1", std::nullopt},
                    NumberCase {"TrailingBlank", "7 ", std::nullopt},
                    NumberCase {"TrailingFormFeed", "0\f", std::nullopt},
                    NumberCase {"TrailingVerticalTab", "0\v", std::nullopt}),
    [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

struct SingleCase
{
    const char *name;
    std::string text;
    std::optional<float> value; // none: rounds to infinity
};

void PrintTo(const SingleCase &row, std::ostream *out)
{
    *out << row.name;
}

class SinglePrecision : public testing::TestWithParam<SingleCase>
{
};

TEST_P(SinglePrecision, RoundsOnceToTheNearestFloat)
{
    const SingleCase &row = GetParam();
    const std::optional<DecimalNumber> number = DecimalNumber::parse(row.text);
    ASSERT_TRUE(number.has_value());
    // Starts at a value no row expects, so an output left unwritten is caught.
    float value = -12345;
    ASSERT_EQ(number->toSingle(value), row.value.has_value());
    if (row.value) {
        EXPECT_EQ(value, *row.value);
        EXPECT_EQ(std::signbit(value), std::signbit(*row.value));
    }
}

// FLT_MAX has every mantissa bit set. The half between it and the next step is a tie, and a tie
// goes to the even neighbour, which is infinity, so toSingle reports failure. The smallest
// subnormal is 2^-149, about 1.401E-45, and half of it is about 7.006E-46, so 7.1E-46 rounds up to
// it and 7E-46 rounds down to zero.
INSTANTIATE_TEST_SUITE_P(
    Texts, SinglePrecision,
    testing::Values(
        // 1 + 2^-24 lies halfway between 1 and the next float; as a double this text is exactly
        // that half, which then rounds to the even 1.
        SingleCase {"AboveTheHalfNotRoundedTwice", "1.0000000596046448", 0x1.000002p0f},
        SingleCase {"BelowTheHalf", "1.0000000596046447", 1.0f},
        SingleCase {"ExactlyTheHalfGoesToEvenDown", "1.000000059604644775390625", 1.0f},
        SingleCase {"ExactlyTheHalfGoesToEvenUp", "1.000000178813934326171875", 0x1.000004p0f},
        SingleCase {"Tenth", "0.1", 0.1f},
        SingleCase {"LargestFloat", "3.4028234663852886E38", FLT_MAX},
        SingleCase {"JustBelowTheOverflowHalf", "3.4028235677973366E38", FLT_MAX},
        SingleCase {"TheOverflowHalfRoundsToInfinity", "340282356779733661637539395458142568448",
                    std::nullopt},
        SingleCase {"BeyondSinglePrecision", "1E39", std::nullopt},
        SingleCase {"NegativeBeyond", "-3.5E38", std::nullopt},
        SingleCase {"SmallestSubnormal", "1.4E-45", 0x1p-149f},
        SingleCase {"AboveHalfTheSmallestSubnormal", "7.1E-46", 0x1p-149f},
        SingleCase {"BelowHalfTheSmallestSubnormalIsZero", "7E-46", 0.0f},
        SingleCase {"UnderflowKeepsTheSign", "-1E-50", -0.0f},
        SingleCase {"UnderflowBeyondADoubleKeepsTheSign", "-1D-400", -0.0f}),
    [](const testing::TestParamInfo<SingleCase> &info) { return std::string(info.param.name); });

struct WholeCase
{
    const char *name;
    std::string text;
    std::optional<int> value; // none: outside 16 bits
};

void PrintTo(const WholeCase &row, std::ostream *out)
{
    *out << row.name;
}

class WholeNumber : public testing::TestWithParam<WholeCase>
{
};

TEST_P(WholeNumber, RoundsHalfToEvenWithinSixteenBits)
{
    const WholeCase &row = GetParam();
    const std::optional<DecimalNumber> number = DecimalNumber::parse(row.text);
    ASSERT_TRUE(number.has_value());
    // Starts at a value no row expects.
    std::int16_t value = 12345;
    ASSERT_EQ(number->toWhole16(value), row.value.has_value());
    if (row.value) {
        EXPECT_EQ(value, *row.value);
    }
}

// Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. The range check
// applies to the rounded value, so 32767.4999 fits and -32768.5 rounds to the even -32768, while
// 32767.5 would round to 32768 and fails.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumber,
    testing::Values(WholeCase {"Whole", "3", 3}, WholeCase {"HalfDownToEven", "2.5", 2},
                    WholeCase {"HalfUpToEven", "3.5", 4}, WholeCase {"NegativeHalf", "-2.5", -2},
                    WholeCase {"HalfOfOne", "0.5", 0}, WholeCase {"HalfAsExponent", "25e-1", 2},
                    WholeCase {"HalfFromFarRight", "0.00015e4", 2},
                    // As a double this is 2.5 exactly, which would round down to 2.
                    WholeCase {"AboveTheHalfNotRoundedTwice", "2.5000000000000001", 3},
                    WholeCase {"NegativeAboveTheHalf", "-2.5000000000000001", -3},
                    WholeCase {"BelowTheHalf", "2.4999999999999999", 2},
                    WholeCase {"TinyIsZero", "-1E-400", 0}, WholeCase {"Tenths", "0.09", 0},
                    WholeCase {"ExponentMakesItWhole", "1.5D1", 15},
                    WholeCase {"Largest", "32767.4999", 32767},
                    WholeCase {"Smallest", "-32768.5", -32768},
                    WholeCase {"HalfAboveTheLargest", "32767.5", std::nullopt},
                    WholeCase {"BelowTheSmallest", "-32769", std::nullopt},
                    WholeCase {"FiveDigitsTooMany", "99999.9", std::nullopt},
                    WholeCase {"HugeExponent", "1E400", std::nullopt}),
    [](const testing::TestParamInfo<WholeCase> &info) { return std::string(info.param.name); });

// A random number in the syntax: sign, digits around a point, and an exponent after one of the
// four letters.
std::string randomNumber(std::mt19937 &random, int exponentRange)
{
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> count(0, 25);
    std::uniform_int_distribution<int> exponent(-exponentRange, exponentRange);
    std::uniform_int_distribution<int> choice(0, 3);
    // A minus with odds 1 in 4, otherwise a plus with odds 1 in 4, otherwise no sign.
    std::string text = choice(random) == 0 ? "-" : (choice(random) == 0 ? "+" : "");
    const int whole = count(random);
    // With no whole digits at least one fraction digit is forced, so every text has a digit and
    // parses.
    const int fraction = whole == 0 ? 1 + count(random) : count(random);
    for (int k = 0; k < whole; ++k)
        text += char('0' + digit(random));
    // The point is written whenever there is a fraction, and with odds 1 in 4 after whole digits
    // alone, as in 5.
    if (fraction > 0 || choice(random) == 0)
        text += '.';
    for (int k = 0; k < fraction; ++k)
        text += char('0' + digit(random));
    if (choice(random) != 0) {
        // An exponent is added with odds 3 in 4, its letter chosen evenly from the four.
        text += "EeDd"[choice(random)];
        const int e = exponent(random);
        // A negative exponent always shows its minus, and a positive one gets a plus with odds 1
        // in 4.
        text += (e < 0 ? "-" : (choice(random) == 0 ? "+" : "")) + std::to_string(std::abs(e));
    }
    return text;
}

// Checked against the C library, which rounds correctly, over the whole range of each
// precision and past its ends.
TEST(DecimalNumber, RandomNumbersRoundAsTheCLibraryDoes)
{
    // The fixed seed makes each run check the same texts.
    std::mt19937 random(1512);
    for (int round = 0; round < 100000; ++round) {
        // Even rounds keep exponents within ±60. Odd rounds go to ±340, which together with up to
        // 25 digits reaches past both ends of the double range.
        const std::string text = randomNumber(random, round % 2 == 0 ? 60 : 340);
        SCOPED_TRACE(text);
        const std::optional<DecimalNumber> number = DecimalNumber::parse(text);
        ASSERT_TRUE(number.has_value());

        const double expectedDouble = std::strtod(cSyntax(text).c_str(), nullptr);
        double value = 0;
        ASSERT_EQ(number->toDouble(value), std::isfinite(expectedDouble));
        if (std::isfinite(expectedDouble)) {
            ASSERT_EQ(value, expectedDouble);
            ASSERT_EQ(std::signbit(value), std::signbit(expectedDouble));
        }

        const float expectedSingle = std::strtof(cSyntax(text).c_str(), nullptr);
        float single = 0;
        // The same check for single precision against strtof.
        ASSERT_EQ(number->toSingle(single), std::isfinite(expectedSingle));
        if (std::isfinite(expectedSingle)) {
            ASSERT_EQ(single, expectedSingle);
            ASSERT_EQ(std::signbit(single), std::signbit(expectedSingle));
        }
    }
}

// The half between two neighbouring floats written out exactly, and with a 1 added at its end:
// the texts where rounding twice goes wrong.
TEST(DecimalNumber, TextsAtAndJustAboveTheHalfBetweenTwoFloatsRoundCorrectly)
{
    std::mt19937 random(2029);
    std::uniform_real_distribution<float> magnitude(-40, 40);
    for (int round = 0; round < 20000; ++round) {
        // low is 2 raised to a random power between -40 and 40, multiplied by 1.37 on odd rounds,
        // and high is the next float above it.
        const float low = std::exp2(magnitude(random)) * (round % 2 == 0 ? 1 : 1.37f);
        const float high = std::nextafter(low, FLT_MAX);
        // The half between two floats needs one bit more than a float: a double holds it, and
        // its decimal expansion is exact.
        const double half = (double(low) + double(high)) / 2;
        char exact[1100];
        // The format writes one digit before the point and a thousand after it.
        std::snprintf(exact, sizeof exact, "%.1000e", half);
        // A thousand digits hold the whole expansion and end in zeros; a 1 for the last adds a
        // little beyond the half.
        const std::string written(exact);
        std::string above = written;
        // The character just before e is the last mantissa digit, which becomes 1.
        above[above.find('e') - 1] = '1';
        for (const auto &[text, expected] :
             {std::pair {above, high},
              std::pair {written, (std::bit_cast<std::uint32_t>(low) & 1) ? high : low}}) {
            SCOPED_TRACE(text);
            float value = 0;
            ASSERT_TRUE(DecimalNumber::parse(text)->toSingle(value));
            ASSERT_EQ(value, expected);
        }
    }
}

// Whole numbers from random texts near the range's ends and around halves: the nearest whole
// number, whichever of two it is when the text lies too close to a half for a long double.
TEST(DecimalNumber, RandomNumbersRoundToTheNearestWholeNumber)
{
    std::mt19937 random(32767);
    for (int round = 0; round < 100000; ++round) {
        const std::string text = randomNumber(random, 6);
        SCOPED_TRACE(text);
        // strtold gives the reference in long double, whose extra precision settles every text not
        // too close to a half.
        const long double exact = std::strtold(cSyntax(text).c_str(), nullptr);
        std::int16_t value = 0;
        const bool fits = DecimalNumber::parse(text)->toWhole16(value);
        const long double nearest = std::nearbyint(exact);
        // distance is how far the fractional part lies from one half. Within 1e-12 the long double
        // cannot be trusted to show the side, so the only check is that the result lies within
        // half a unit, plus the tolerance.
        const long double distance = std::fabs(std::fabs(exact - std::trunc(exact)) - 0.5L);
        if (distance > 1e-12L) {
            // fits must match whether the rounded value lies within the 16-bit range.
            ASSERT_EQ(fits, nearest >= -32768 && nearest <= 32767);
            if (fits) {
                ASSERT_EQ(value, nearest);
            }
        } else if (fits) {
            ASSERT_LE(std::fabs(value - exact), 0.5L + 1e-12L);
        }
    }
}

} // namespace
