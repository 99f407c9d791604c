/*
 * Tests number parsing and field reading. parseNumber accepts a field only when the whole field is
 * one decimal number, and leadingNumber takes the longest number at the start of a typed answer.
 * FieldReader splits a file or an open device into text and number fields. The two number suites
 * share NumberCase rows, where an empty value means the text must be refused. The FieldReader
 * tests cover separators, blank lines, open errors, an overlong field and quoted values.
 */
#include "fieldreader.h"
#include "printers.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

// One parse case; its name also becomes the generated test's name.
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

class ParseNumber : public testing::TestWithParam<NumberCase>
{
};

TEST_P(ParseNumber, ReadsDecimalNumbersOnly)
{
    const NumberCase &row = GetParam();
    double value = -12345;
    // A QByteArrayView of a C string covers the bytes up to the terminating zero, so the "" row is
    // an empty field.
    const bool parsed = parseNumber(QByteArrayView(row.text), value);
    EXPECT_EQ(parsed, row.value.has_value());
    // The value is compared only when both sides expect a number; a mismatch in success has
    // already been reported above.
    if (row.value && parsed) {
        EXPECT_DOUBLE_EQ(value, *row.value);
    }
}

// Accepted forms include a sign, a missing digit before or after the point, E, e and D exponents,
// and blanks around the number. An underflow reads as 0, but an overflow, inf, nan, hex, a comma
// or an inner blank is refused.
INSTANTIATE_TEST_SUITE_P(
    Fields, ParseNumber,
    testing::Values(NumberCase {"Whole", "42", 42}, NumberCase {"Negative", "-1.5", -1.5},
                    NumberCase {"PlusSign", "+2", 2}, NumberCase {"NoLeadingZero", ".5", 0.5},
                    NumberCase {"NoFraction", "5.", 5}, NumberCase {"Exponent", "1.5E-03", 0.0015},
                    NumberCase {"LowerCaseExponent", "2e+1", 20},
                    NumberCase {"FortranDoubleExponent", "0.1D+01", 1},
                    NumberCase {"BlanksAround", "  7 ", 7},
                    NumberCase {"TooSmallIsZero", "1e-400", 0},
                    NumberCase {"TooLargeForADouble", "1e400", std::nullopt},
                    NumberCase {"HugeExponentDigits", "1e99999999999999999999", std::nullopt},
                    NumberCase {"LongMantissa", "0.000000000000000000000000000000000001e36", 1},
                    NumberCase {"Empty", "", std::nullopt},
                    NumberCase {"SignOnly", "-", std::nullopt},
                    NumberCase {"PointOnly", ".", std::nullopt},
                    NumberCase {"ExponentOnly", "e5", std::nullopt},
                    NumberCase {"ExponentWithoutDigits", "1e+", std::nullopt},
                    NumberCase {"TwoPoints", "1.2.3", std::nullopt},
                    NumberCase {"DecimalComma", "1,5", std::nullopt},
                    NumberCase {"Hexadecimal", "0x10", std::nullopt},
                    NumberCase {"Infinity", "inf", std::nullopt},
                    NumberCase {"NotANumber", "nan", std::nullopt},
                    NumberCase {"InnerBlank", "1 2", std::nullopt}),
    [](const testing::TestParamInfo<NumberCase> &info) { return std::string(info.param.name); });

class LeadingNumber : public testing::TestWithParam<NumberCase>
{
};

// A typed answer counts from the number it starts with; one that starts with no number is 0.
TEST_P(LeadingNumber, ReadsTheLongestNumberAtTheStart)
{
    const NumberCase &row = GetParam();
    double value = -12345;
    const bool read = leadingNumber(QString::fromUtf8(row.text), value);
    EXPECT_EQ(read, row.value.has_value());
    if (row.value && read) {
        EXPECT_DOUBLE_EQ(value, *row.value);
    }
}

// A number cut short, by an exponent without digits or by a second point, keeps what came before.
// Text with no number is 0 and still succeeds; only an overflow fails.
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

class FieldReaderTest : public testing::Test
{
protected:
    QString write(const QByteArray &bytes)
    {
        const QString path = folder.filePath(QStringLiteral("fields.txt"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QTemporaryDir folder;
};

TEST_F(FieldReaderTest, TextAndNumbersFollowTheirOwnSeparators)
{
    // Text ends at a comma. Numbers also end at blanks, so "1 2,3" gives three numbers. Quotes
    // keep a comma inside text, and a lone \r separates fields too.
    FieldReader reader(write("Two words, 1 2,3\r\"a, b\" \r4\n"));
    ASSERT_TRUE(reader.isOpen());
    QString text;
    double number = 0;
    ASSERT_TRUE(reader.readText(text));
    EXPECT_EQ(text, QStringLiteral("Two words"));
    for (double expected : {1.0, 2.0, 3.0}) {
        ASSERT_TRUE(reader.readNumber(number));
        EXPECT_EQ(number, expected);
    }
    ASSERT_TRUE(reader.readText(text));
    EXPECT_EQ(text, QStringLiteral("a, b"));
    ASSERT_TRUE(reader.readNumber(number));
    EXPECT_EQ(number, 4);
    // No number is left after 4, and running out is not a failure.
    EXPECT_FALSE(reader.readNumber(number));
    EXPECT_FALSE(reader.failed());
}

TEST_F(FieldReaderTest, AnEmptyLineIsAFieldOnlyWhenKept)
{
    QString text;
    // By default, lines that are empty or hold only blanks are skipped.
    FieldReader skipping(write("\n\n  \nfirst\n"));
    ASSERT_TRUE(skipping.readText(text));
    EXPECT_EQ(text, QStringLiteral("first"));

    FieldReader keeping(write("\nfirst\n"));
    // With Keep, the empty first line comes back as an empty field.
    ASSERT_TRUE(keeping.readText(text, FieldReader::BlankLines::Keep));
    EXPECT_EQ(text, QString());
    ASSERT_TRUE(keeping.readText(text, FieldReader::BlankLines::Keep));
    EXPECT_EQ(text, QStringLiteral("first"));
}

TEST_F(FieldReaderTest, AMissingFileIsNotOpen)
{
    FieldReader reader(folder.filePath(QStringLiteral("missing.txt")));
    EXPECT_FALSE(reader.isOpen());
    // The same code that a missing path reports in the DataFile tests.
    EXPECT_EQ(reader.openError(), 53);
    QString text;
    EXPECT_FALSE(reader.readText(text));
}

TEST_F(FieldReaderTest, AnOverlongFieldStopsTheReader)
{
    // One byte more than the limit, followed by a comma and a further field.
    FieldReader reader(write(QByteArray(FieldReader::MaxFieldBytes + 1, 'x') + ",next"));
    QString text;
    EXPECT_FALSE(reader.readText(text));
    EXPECT_TRUE(reader.failed());
    // The reader hands back the first MaxFieldBytes bytes yet reports failure, and after that it
    // reads no field at all, not even the next one.
    EXPECT_EQ(text.size(), FieldReader::MaxFieldBytes);
    EXPECT_FALSE(reader.readText(text));
}

TEST(FieldReaderDevice, ReadsValuesAsTheyStandFromAnOpenDevice)
{
    // A comma at the start of the next line still separates two numbers; a quoted value says
    // that it was quoted.
    QByteArray bytes("0.5\r\n, 7\t\"1.5\" text, last");
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    FieldReader reader(buffer);
    QByteArray value;
    // Starts as true, so the first, unquoted value shows that readValue clears the flag.
    bool quoted = true;
    const std::pair<const char *, bool> expected[] = {
            {"0.5", false}, {"7", false}, {"1.5", true}, {"text", false}, {"last", false}};
    for (const auto &[text, wasQuoted] : expected) {
        // atField reports whether a value is left before each read; readValue then still returns
        // that value.
        ASSERT_TRUE(reader.atField());
        ASSERT_TRUE(reader.readValue(value, &quoted));
        EXPECT_EQ(value, QByteArray(text));
        EXPECT_EQ(quoted, wasQuoted) << text;
    }
    EXPECT_FALSE(reader.atField());
    EXPECT_FALSE(reader.readValue(value));
}

} // namespace
