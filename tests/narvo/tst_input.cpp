/*
 * Tests the reader of the 45-value input file and of the density table for family 4. The
 * InputReading fixture writes a text into a temporary folder and reads it back. Its cases cover
 * where each value lands, every accepted separator and extra, how single numbers convert and
 * round, which files are refused and what the message must name, and independence from the global
 * locale. A last suite builds a group from a density table and checks its distribution function
 * against worked values.
 */
#include "inputerror.h"
#include "inputfile.h"
#include "narvotestsupport.h"

#include <functional>
#include <gtest/gtest.h>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

class InputReading : public testing::Test
{
protected:
    // Each call overwrites the same file in the fixture's folder, so a test can read several texts
    // one after another.
    AuctionInput read(const std::string &text)
    {
        m_folder.write("Ind.dat", text);
        return InputFile::read(m_folder.path() / "Ind.dat");
    }

    // The message of the InputError that reading throws, or "" when it reads.
    std::string refusal(const std::string &text)
    {
        try {
            read(text);
        } catch (const InputError &e) {
            // Only InputError is caught; any other exception fails the test.
            return e.what();
        }
        return "";
    }

    // A fresh temporary folder for each test.
    TemporaryFolder m_folder;
};

TEST_F(InputReading, takesTheFortyFiveValuesInFileOrder)
{
    InputValues values = InputValues::twoBidders();
    // Setting value k to k makes every field show the position it was read from.
    for (int k = 1; k <= 45; ++k)
        values.set(k, std::to_string(k));
    const AuctionInput input = read(values.text());
    for (std::size_t g = 0; g < 6; ++g) {
        // Group g holds values 6g + 1 to 6g + 6: the upper end, the lower end, three parameters,
        // then the bidder count. For g = 2, that is upper 13, lower 14, parameters 15 to 17 and
        // bidders 18. The real parameters come from 37 to 39 and the integer ones from 40 to 42.
        const double first = 6.0 * static_cast<double>(g) + 1;
        EXPECT_EQ(input.upper[g], first) << "y(i,2) comes first";
        EXPECT_EQ(input.lower[g], first + 1);
        EXPECT_EQ(input.c[g][0], first + 2);
        EXPECT_EQ(input.c[g][1], first + 3);
        EXPECT_EQ(input.c[g][2], first + 4);
        EXPECT_EQ(input.bidders[g], static_cast<int>(first) + 5);
    }
    EXPECT_EQ(input.realParam[0], 37);
    EXPECT_EQ(input.realParam[2], 39);
    EXPECT_EQ(input.intParam[0], 40);
    EXPECT_EQ(input.intParam[2], 42);
}

// The same values laid out in every way the syntax allows read the same.
struct LayoutCase
{
    std::string name;
    std::function<std::string(const InputValues &)> layout;
    friend void PrintTo(const LayoutCase &c, std::ostream *out) { *out << c.name; }
};

class InputLayout : public InputReading, public testing::WithParamInterface<LayoutCase>
{
};

TEST_P(InputLayout, readsTheSameValues)
{
    InputValues values = InputValues::twoBidders();
    values.group(2, "1.6", "0.2", 1).set(InputValues::realParam(1), "0.1");
    values.set(InputValues::intParam(2), "50");
    // The plain layout gives the reference; every layout case must read identical fields.
    const AuctionInput expected = read(values.text());
    const AuctionInput input = read(GetParam().layout(values));
    EXPECT_EQ(input.upper, expected.upper);
    EXPECT_EQ(input.lower, expected.lower);
    EXPECT_EQ(input.c, expected.c);
    EXPECT_EQ(input.bidders, expected.bidders);
    EXPECT_EQ(input.realParam, expected.realParam);
    EXPECT_EQ(input.intParam, expected.intParam);
}

INSTANTIATE_TEST_SUITE_P(
    Narvo, InputLayout,
    testing::Values(
        LayoutCase {"OneValuePerLine", [](const InputValues &v) { return v.joined("\n"); }},
        LayoutCase {"CommasOnly", [](const InputValues &v) { return v.joined(","); }},
        LayoutCase {"RunsOfBlanksAndTabs", [](const InputValues &v) { return v.joined(" \t  "); }},
        LayoutCase {"BlanksAroundCommas", [](const InputValues &v) { return v.joined("  ,\t"); }},
        LayoutCase {"WindowsLineEnds", [](const InputValues &v) { return v.joined("\r\n"); }},
        LayoutCase {"CommaAtTheStartOfTheNextLine",
                    [](const InputValues &v) { return v.joined("\n, "); }},
        LayoutCase {"BlankLinesBetween", [](const InputValues &v) { return v.joined("\n\n \n"); }},
        LayoutCase {"ByteOrderMark",
                    [](const InputValues &v) { return "\xEF\xBB\xBF" + v.text(); }},
        LayoutCase {"TextsInTheLastThreeValues",
                    [](const InputValues &v) {
                        // InputValues(v) copies the const argument. Values 43 to 45 lie beyond
                        // every field compared, so texts there, even an unclosed quote, must not
                        // stop the read.
                        return InputValues(v)
                            .set(43, "\"a note, with a comma\"")
                            .set(44, "words")
                            .set(45, "\"unclosed quote")
                            .text();
                    }},
        LayoutCase {"MoreAfterTheFortyFifth",
                    [](const InputValues &v) { return v.text() + "1 2 3 and any text\n"; }}),
    [](const auto &info) { return info.param.name; });

// One value written in various ways, and what it reads as.
struct ValueCase
{
    std::string name;
    int position;
    std::string written;
    double expected;
    friend void PrintTo(const ValueCase &c, std::ostream *out) { *out << c.name; }
};

class InputValue : public InputReading, public testing::WithParamInterface<ValueCase>
{
};

TEST_P(InputValue, readsAs)
{
    const ValueCase &c = GetParam();
    const AuctionInput input = read(InputValues::twoBidders().set(c.position, c.written).text());
    // The position picks the field to check: the first bidder count, the second integer parameter,
    // or otherwise the first upper end.
    const double read = c.position == InputValues::bidders(1)
        ? input.bidders[0]
        : (c.position == InputValues::intParam(2) ? input.intParam[1] : input.upper[0]);
    // Exact equality: 2.5 reads as 2 and 3.5 as 4, halves rounding to the even integer. 32767 is
    // the largest 16-bit signed value, and 40000 is refused below. 1e-400 reads as zero, while
    // 1e400 is refused.
    EXPECT_EQ(read, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Narvo, InputValue,
    testing::Values(ValueCase {"Decimal", InputValues::upper(1), "0.25", 0.25},
                    ValueCase {"LeadingPlus", InputValues::upper(1), "+1.5", 1.5},
                    ValueCase {"NoDigitBeforeThePoint", InputValues::upper(1), "-.25", -0.25},
                    ValueCase {"NoDigitAfterThePoint", InputValues::upper(1), "2.", 2},
                    ValueCase {"Exponent", InputValues::upper(1), "1.5E-03", 1.5e-3},
                    ValueCase {"FortranExponent", InputValues::upper(1), "0.1D+01", 1},
                    ValueCase {"TooSmallForADoubleIsZero", InputValues::upper(1), "1e-400", 0},
                    ValueCase {"IntegerHalfRoundsDownToEven", InputValues::bidders(1), "2.5", 2},
                    ValueCase {"IntegerHalfRoundsUpToEven", InputValues::bidders(1), "3.5", 4},
                    ValueCase {"IntegerFractionRoundsToNearest", InputValues::intParam(2), "49.7",
                               50},
                    ValueCase {"IntegerAtTheLimit", InputValues::intParam(2), "32767", 32767}),
    [](const auto &info) { return info.param.name; });

// Files that are refused, and what the message must name.
struct RefusalCase
{
    std::string name;
    std::string text;
    std::vector<std::string> message;
    friend void PrintTo(const RefusalCase &c, std::ostream *out) { *out << c.name; }
};

class InputRefusal : public InputReading, public testing::WithParamInterface<RefusalCase>
{
};

TEST_P(InputRefusal, namesTheValueAndItsLine)
{
    const std::string message = refusal(GetParam().text);
    // ASSERT stops here, since an accepted file has no message to search.
    ASSERT_FALSE(message.empty()) << "the file was read";
    for (const std::string &part : GetParam().message)
        EXPECT_NE(message.find(part), std::string::npos) << message << "\nlacks: " << part;
}

// The two-bidder defaults with one value replaced, by position.
InputValues withValue(int position, const std::string &value)
{
    return InputValues::twoBidders().set(position, value);
}

// Each message must contain every listed part. 1e39 is refused because it exceeds the largest
// single-precision float, about 3.4e38. The 70000-character value exceeds the 65536 limit named in
// the message.
INSTANTIATE_TEST_SUITE_P(
    Narvo, InputRefusal,
    testing::Values(RefusalCase {"FortyFourValues",
                                 InputValues::twoBidders().truncated(),
                                 {"Ind.dat: the file ends after 44 values, before value 45"}},
                    RefusalCase {"Empty", "", {"ends after 0 values, before y(1,2)"}},
                    RefusalCase {"TextInANumericField",
                                 withValue(InputValues::lower(2), "abc").text(),
                                 {"line 2", "y(2,1)", "\"abc\""}},
                    RefusalCase {"NumberInQuotes",
                                 withValue(InputValues::parameter(1, 2), "\"0.05\"").text(),
                                 {"line 1", "C(1,2)", "\"0.05\", a text in quotes"}},
                    RefusalCase {"EmptyValueBetweenCommas",
                                 InputValues::twoBidders().joined(",").replace(0, 1, ","),
                                 {"y(1,2)", "empty"}},
                    RefusalCase {"IntegerOutOfRange",
                                 withValue(InputValues::bidders(1), "40000").text(),
                                 {"M(1) = 40000", "16-bit"}},
                    RefusalCase {"BeyondSinglePrecision",
                                 withValue(InputValues::realParam(1), "1e39").text(),
                                 {"line 7", "RealParam(1) = 1e39", "single-precision"}},
                    RefusalCase {"TooLargeForADouble",
                                 withValue(InputValues::upper(3), "1e400").text(),
                                 {"y(3,2) = 1e400", "too large"}},
                    RefusalCase {"NotANumber",
                                 withValue(InputValues::upper(1), "nan").text(),
                                 {"y(1,2)", "must be a number", "\"nan\""}},
                    RefusalCase {"Infinity",
                                 withValue(InputValues::intParam(1), "inf").text(),
                                 {"IntParam(1)", "\"inf\""}},
                    // The form feed shows in the message, so the user sees what is wrong.
                    RefusalCase {"FormFeedAfterAValue",
                                 withValue(InputValues::upper(1), "0\f").joined(","),
                                 {"line 1", "y(1,2) must be a number", "\"0<0C>\""}},
                    RefusalCase {"OverlongLastValue",
                                 withValue(45, std::string(70000, 'x')).text(),
                                 {"value 45", "longer than any value", "65536"}}),
    [](const auto &info) { return info.param.name; });

TEST_F(InputReading, refusesAMissingFileAndAFolder)
{
    // First the file does not exist at all; then a folder takes its name.
    EXPECT_THROW(InputFile::read(m_folder.path() / "Ind.dat"), InputError);
    std::filesystem::create_directory(m_folder.path() / "Ind.dat");
    try {
        InputFile::read(m_folder.path() / "Ind.dat");
        FAIL() << "a folder was read";
    } catch (const InputError &e) {
        // The folder case must be told apart from a missing file by its message.
        EXPECT_NE(std::string(e.what()).find("not a file"), std::string::npos) << e.what();
    }
}

// A locale that writes and reads numbers with a decimal comma and groups thousands.
class DecimalComma : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // "\3" groups digits in threes, so "1234.5" would be ambiguous to a reader that followed this
    // locale.
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(InputReading, readsPointDecimalsUnderADecimalCommaLocale)
{
    // The locale takes over the facet created with new. The previous global locale is kept to
    // restore it.
    const std::locale previous
        = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    const AuctionInput input = read(withValue(InputValues::upper(1), "1234.5").text());
    // Restored before the check, so later tests run under the locale they started with.
    std::locale::global(previous);
    EXPECT_EQ(input.upper[0], 1234.5);
}

// Densities read from "Denf.dat" for family 4, and their distribution functions.
struct DensityCase
{
    std::string name;
    std::string table;
    double lower;
    double upper;
    // Each pair is a value and the expected F at it.
    std::vector<std::pair<double, double>> cdf; // value, F(value)
    friend void PrintTo(const DensityCase &c, std::ostream *out) { *out << c.name; }
};

class DensityTable : public testing::TestWithParam<DensityCase>
{
};

TEST_P(DensityTable, isInterpolatedCutAndNormalised)
{
    const DensityCase &c = GetParam();
    TemporaryFolder folder;
    folder.write("Denf.dat", c.table);
    AuctionInput input;
    input.upper[0] = c.upper;
    input.lower[0] = c.lower;
    input.bidders[0] = 2;
    // Integer parameter 4 selects the tabulated family; only the first group is filled in.
    input.intParam[0] = 4;
    const std::vector<BidderGroup> groups = InputFile::groups(input, folder.path() / "Denf.dat");
    ASSERT_EQ(groups.size(), 1u);
    for (const auto &[v, f] : c.cdf)
        EXPECT_NEAR(groups[0].distribution.cdf(v), f, 1e-12) << "at " << v;
}

// A table is a point count, then pairs of value and density, separated by line ends or commas.
// RisingFromZero has density 2v, so F = v^2: 0.25 at 0.5 and 0.81 at 0.9. CutToTheSupport keeps
// only [0, 2] of a flat table over [-1, 3], so F(0.5) = 0.25. A flat density of 5 still normalises
// to F(0.25) = 0.25.
INSTANTIATE_TEST_SUITE_P(
    Narvo, DensityTable,
    testing::Values(
        DensityCase {"Flat", "2\n0 1\n1 1\n", 0, 1, {{0.3, 0.3}, {1, 1}}},
        DensityCase {"FlatAndNotNormalised", "2, 0 5, 1 5", 0, 1, {{0.25, 0.25}}},
        DensityCase {"RisingFromZero", "2\n0 0\n1 2\n", 0, 1, {{0.5, 0.25}, {0.9, 0.81}}},
        DensityCase {"CutToTheSupport", "3\n-1 1\n0.5 1\n3 1\n", 0, 2, {{0.5, 0.25}, {1.5, 0.75}}},
        DensityCase {"TwoPieces",
                     "3\n0 1\n1 1\n2 3\n",
                     0,
                     2,
                     // Mass 1 on [0,1] and 2 on [1,2]: F(1) = 1/3.
                     {{1, 1.0 / 3}, {0.5, 1.0 / 6}}}),
    [](const auto &info) { return info.param.name; });

} // namespace
