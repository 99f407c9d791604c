/*
 * Tests readInputData, which reads the 45 values of a solver input file from a QIODevice, and the
 * single-value parsers realField and integerField. The read helper wraps bytes in a read-only
 * QBuffer. numberedValues gives every field a distinct value, so a value read into the wrong field
 * shows up as a mismatch. The file tables cover separators, value counts, empty and text values,
 * range limits, quoting and size limits; two tests check how far into the device the reader goes.
 * The number tables list each accepted spelling with its value and each refused one as nullopt.
 */
#include "inputdata.h"
#include "inputfiles.h"

#include <QBuffer>
#include <QLocale>

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>

namespace {

// QBuffer needs a pointer to a modifiable QByteArray, so the const argument is copied first.
std::optional<InputData> read(const QByteArray &bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    return readInputData(buffer);
}

// Every field a different value: field n holds n / 4 (reals) or n (integers).
QList<QByteArray> numberedValues()
{
    QList<QByteArray> values;
    for (int n = 1; n <= 45; ++n) {
        // Fields 6, 12, …, 36 and 40 to 42 are integers written without a point; every other field
        // holds n / 4. Field 5 is 1.25, field 6 is 6 and field 45 is 11.25.
        const bool integer = (n <= 36 && n % 6 == 0) || (n >= 40 && n <= 42);
        values << (integer ? QByteArray::number(n) : QByteArray::number(n / 4.0));
    }
    return values;
}

// Uses the same integer rule as numberedValues to give the value each field must read back as, so
// the two functions must change together.
double numberedValue(int n)
{
    const bool integer = (n <= 36 && n % 6 == 0) || (n >= 40 && n <= 42);
    return integer ? n : n / 4.0;
}

// Fields are numbered from 1, so field 5 is values[4].
QList<QByteArray> with(QList<QByteArray> values, int field, const QByteArray &value)
{
    values[field - 1] = value;
    return values;
}

struct FileCase
{
    const char *name;
    QByteArray bytes;
    // Whether readInputData is expected to return a value for these bytes.
    bool readable;
};

// Lets gtest print a row by its name alone in failure output.
void PrintTo(const FileCase &row, std::ostream *out)
{
    *out << row.name;
}

class InputFileLayout : public testing::TestWithParam<FileCase>
{
};

// Only fields 1 to 42 are compared, because TextsInTheLastThreeValues puts text into fields 43 to
// 45 and is still readable.
TEST_P(InputFileLayout, ReadsTheFortyFiveValuesOrRefusesTheFile)
{
    const FileCase &row = GetParam();
    const std::optional<InputData> data = read(row.bytes);
    // A refused row has nothing further to check once the missing value matches the table.
    ASSERT_EQ(data.has_value(), row.readable);
    if (!data)
        return;
    // Every readable row holds the numbered values: each field gets its own.
    for (int n = 1; n <= 42; ++n)
        EXPECT_EQ(fieldValue(*data, n), numberedValue(n)) << "field " << n;
}

QByteArray numbered(const QByteArray &separator)
{
    return inputFile(numberedValues(), separator);
}

// Cycles eight separators over the 45 values, so value i is followed by separators[i % 8]. The
// 45th value (i = 44) gets separators[4], " , ", so the file also ends with a comma after the last
// value.
QByteArray mixedSeparators()
{
    QByteArray bytes;
    const QList<QByteArray> values = numberedValues();
    const QByteArray separators[] = {",", " ", "\t", "\n", " , ", ",\r\n", "  \t ", "\r\n,  "};
    for (qsizetype i = 0; i < values.size(); ++i)
        bytes += values[i] + separators[i % std::size(separators)];
    return bytes;
}

// The first count numbered values joined by separator, with nothing after the last one.
QByteArray first(qsizetype count, const QByteArray &separator = " ")
{
    return numberedValues().mid(0, count).join(separator);
}

// Each row's name becomes its test name through the last argument. Fields 1 to 42 must be numbers
// in range: an empty value there, such as field 5 in TwoCommasLeaveAnEmptyNumber, refuses the
// file. Fields 43 to 45 may be empty or text. QuotedTextCountsAsOneValue adds one quoted text
// containing a comma to 43 values; that gives only 44 values, so it is refused. The last value may
// be 64 KiB long, and one byte more is refused.
INSTANTIATE_TEST_SUITE_P(
        Files, InputFileLayout,
        testing::Values(
                FileCase {"ExactlyFortyFiveValues", numbered(" "), true},
                FileCase {"OneValueALine", numbered("\n"), true},
                FileCase {"CommasBlanksTabsAndLineBreaksMixed", mixedSeparators(), true},
                FileCase {"WindowsLineEnds", numbered("\r\n"), true},
                FileCase {"NoLineEndAtTheEnd", first(45), true},
                FileCase {"BlanksBeforeTheFirstValue", "\n\n   " + numbered(","), true},
                FileCase {"AnythingAfterTheFortyFifthValueIsIgnored",
                          numbered(",") + "46 47 junk \x01\x02", true},
                FileCase {"FortyFourValues", first(44), false},
                FileCase {"FortyFourValuesAndATrailingComma", first(44, ",") + ",\n", false},
                FileCase {"EmptyFile", "", false},
                FileCase {"OnlyBlanksAndLineEnds", " \n\t\r\n ", false},
                FileCase {"TwoCommasLeaveAnEmptyNumber",
                          inputFile(with(numberedValues(), 5, ""), ","), false},
                FileCase {"BlanksBetweenTwoCommasLeaveAnEmptyNumber",
                          "1, ,2 " + first(43).mid(2), false},
                FileCase {"EmptyLastValues", first(42, ",") + ",,,x", true},
                FileCase {"CommaAtTheStartLeavesAnEmptyNumber", "," + first(45), false},
                FileCase {"TextInARealField", inputFile(with(numberedValues(), 2, "abc")), false},
                FileCase {"TextInACountField", inputFile(with(numberedValues(), 12, "two")), false},
                FileCase {"TextInAnIntegerParameter",
                          inputFile(with(numberedValues(), 41, "x")), false},
                FileCase {"QuotedNumberInANumberField",
                          inputFile(with(numberedValues(), 1, "\"0.25\"")), false},
                FileCase {"CountOf40000", inputFile(with(numberedValues(), 6, "40000")), false},
                FileCase {"CountBelowSixteenBits",
                          inputFile(with(numberedValues(), 30, "-32769")), false},
                FileCase {"IntegerParameterOf40000",
                          inputFile(with(numberedValues(), 42, "40000")), false},
                FileCase {"RealBeyondSinglePrecision",
                          inputFile(with(numberedValues(), 39, "3.5E38")), false},
                FileCase {"TextsInTheLastThreeValues",
                          first(42) + " end \"two words, one comma\" \"x\"", true},
                FileCase {"QuotedTextCountsAsOneValue", first(43) + " \"a, b\"", false},
                FileCase {"UnclosedQuoteInTheLastValue", first(44) + " \"runs on", true},
                // The solver refuses both, so the check must too.
                FileCase {"FormFeedAfterAValueIsNoNumber",
                          "0\f" + QByteArray(",0").repeated(44), false},
                FileCase {"OverlongLastValueIsRefused",
                          first(44) + " " + QByteArray(64 * 1024 + 1, 'x'), false},
                FileCase {"LastValueOfTheLargestSize", first(44) + " " + QByteArray(64 * 1024, 'x'),
                          true},
                FileCase {"Binary", QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0\0\0\xff\xfe,,\n", 18),
                          false}),
        [](const testing::TestParamInfo<FileCase> &info) { return info.param.name; });

TEST(InputFileLayout, SecondSupportValueStandsBeforeTheFirst)
{
    QList<QByteArray> values = fineValues();
    // The two fields of group 1 get different values, so a swap between the file's order and the
    // array's indexes would show: the field groupField names Y2 must land in y[1][2].
    values[groupField(1, Y2) - 1] = "0.75";
    values[groupField(1, Y1) - 1] = "0.25";
    const std::optional<InputData> data = read(inputFile(values));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->y[1][2], 0.75f);
    EXPECT_EQ(data->y[1][1], 0.25f);
}

TEST(InputFileLayout, ACommaIsNeverADecimalPoint)
{
    QList<QByteArray> values = fineValues();
    values[0] = "0,25";
    // "0,25" reads as the two values 0 and 25, so one value is dropped at the end to keep 45. The
    // first two fields then read back as y[1][2] = 0 and y[1][1] = 25.
    values.removeLast();
    const std::optional<InputData> data = read(inputFile(values));
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(data->y[1][2], 0.0f);
    EXPECT_EQ(data->y[1][1], 25.0f);
}

TEST(InputFileLayout, ReadsOnlyTheStartOfALargeFile)
{
    QByteArray bytes = numbered(",");
    // Ten MiB of filler after the 45 values; the reader must stop early, leaving the buffer
    // position under 1 MiB.
    bytes += QByteArray(10 * 1024 * 1024, 'x');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_TRUE(readInputData(buffer).has_value());
    EXPECT_LT(buffer.pos(), 1024 * 1024);
}

TEST(InputFileLayout, GivesUpALongNumberWithoutReadingItToItsEnd)
{
    QByteArray bytes(10 * 1024 * 1024, '1');
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // One ten-MiB run of digits is refused, and the position shows the reader gave up within the
    // first MiB instead of scanning for the number's end.
    EXPECT_FALSE(readInputData(buffer).has_value());
    EXPECT_LT(buffer.pos(), 1024 * 1024);
}

TEST(InputFileLayout, NumbersReadTheSameUnderADecimalCommaLocale)
{
    const QLocale previous;
    // German writes decimals with a comma. Both locales are restored before any assertion, so a
    // failed ASSERT cannot leave them changed for later tests.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C library's locale too, where the machine has it.
    const bool german = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    const std::optional<InputData> data = read(numbered(","));
    std::setlocale(LC_ALL, "C");
    QLocale::setDefault(previous);
    ASSERT_TRUE(data.has_value()) << "German C locale: " << german;
    EXPECT_EQ(data->y[1][1], 0.5f);
    // y[1][1] is field 2, which is 2 / 4 = 0.5, and RealParam[1] holds field 37's value, 37 / 4 =
    // 9.25.
    EXPECT_EQ(data->RealParam[1], 9.25f);
}

struct NumberCase
{
    const char *text;
    // nullopt where the text must be refused.
    std::optional<double> value;
};

void PrintTo(const NumberCase &row, std::ostream *out)
{
    *out << '"' << row.text << '"';
}

class RealFieldValue : public testing::TestWithParam<NumberCase>
{
};

TEST_P(RealFieldValue, IsADecimalNumberThatSinglePrecisionHolds)
{
    const NumberCase &row = GetParam();
    const std::optional<float> value = realField(QByteArrayView(row.text));
    ASSERT_EQ(value.has_value(), row.value.has_value());
    if (value) {
        // The expected double is narrowed to float, so "1e-3" is compared with the float nearest
        // 0.001.
        EXPECT_EQ(*value, float(*row.value));
    }
}

// Accepted forms include a sign, a point with no digits on one side, E or D exponents in either
// case, and leading zeros. Magnitudes below the float range read as zero (1E-50, -1E-400); those
// above FLT_MAX, such as 3.5E38 or 0.0001E50, are refused. Hexadecimal, inf, nan, underscores,
// trailing letters and doubled signs are refused as well.
INSTANTIATE_TEST_SUITE_P(
        Numbers, RealFieldValue,
        testing::Values(NumberCase {"0.5", 0.5}, NumberCase {".5", 0.5}, NumberCase {"5.", 5},
                        NumberCase {"-2", -2}, NumberCase {"+2", 2}, NumberCase {"1E3", 1000},
                        NumberCase {"1e-3", 0.001}, NumberCase {"1D2", 100},
                        NumberCase {"2.5d-1", 0.25}, NumberCase {"1.5E+2", 150},
                        NumberCase {"007", 7}, NumberCase {"3.4028234E38", FLT_MAX},
                        NumberCase {"-3.4028234E38", -FLT_MAX},
                        NumberCase {"1E-50", 0}, NumberCase {"-1E-400", 0},
                        NumberCase {"3.5E38", std::nullopt}, NumberCase {"-3.5E38", std::nullopt},
                        NumberCase {"1E39", std::nullopt}, NumberCase {"1E400", std::nullopt},
                        NumberCase {"0.0001E50", std::nullopt}, NumberCase {"", std::nullopt},
                        NumberCase {"abc", std::nullopt}, NumberCase {"1.2.3", std::nullopt},
                        NumberCase {"1E", std::nullopt}, NumberCase {"E5", std::nullopt},
                        NumberCase {".", std::nullopt}, NumberCase {"+", std::nullopt},
                        NumberCase {"-.E1", std::nullopt}, NumberCase {"inf", std::nullopt},
                        NumberCase {"nan", std::nullopt}, NumberCase {"0x10", std::nullopt},
                        NumberCase {"1_000", std::nullopt}, NumberCase {"1e5x", std::nullopt},
                        NumberCase {"--1", std::nullopt}));

class IntegerFieldValue : public testing::TestWithParam<NumberCase>
{
};

TEST_P(IntegerFieldValue, IsRoundedHalfToEvenAndFitsSixteenBits)
{
    const NumberCase &row = GetParam();
    // The parsed value is compared with the expected double converted to qint16.
    const std::optional<qint16> value = integerField(QByteArrayView(row.text));
    ASSERT_EQ(value.has_value(), row.value.has_value());
    if (value) {
        EXPECT_EQ(*value, qint16(*row.value));
    }
}

// Rounding, half to even, comes before the range check: 2.5 gives 2, 3.5 gives 4 and -2.5 gives
// -2. So 32767.4 fits, but 32767.5 rounds to 32768 and is refused. -32768.5 rounds to the even
// -32768 and is kept.
INSTANTIATE_TEST_SUITE_P(
        Numbers, IntegerFieldValue,
        testing::Values(NumberCase {"3", 3}, NumberCase {"-3", -3}, NumberCase {"2.5", 2},
                        NumberCase {"3.5", 4}, NumberCase {"-2.5", -2}, NumberCase {"-3.5", -4},
                        NumberCase {"0.5", 0}, NumberCase {"2.4999", 2}, NumberCase {"2.51", 3},
                        NumberCase {"1E4", 10000}, NumberCase {"1.5D1", 15},
                        NumberCase {"32767", 32767}, NumberCase {"-32768", -32768},
                        NumberCase {"32767.4", 32767}, NumberCase {"-32768.5", -32768},
                        NumberCase {"1E-400", 0}, NumberCase {"32767.5", std::nullopt},
                        NumberCase {"40000", std::nullopt}, NumberCase {"-32769", std::nullopt},
                        NumberCase {"1E5", std::nullopt}, NumberCase {"1E400", std::nullopt},
                        NumberCase {"x", std::nullopt}, NumberCase {"", std::nullopt}));

} // namespace
