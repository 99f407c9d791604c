/*
 * Tests the auction program from outside. A parameterised suite runs the built executable on the
 * sample input with two value families. It parses each graph file the run writes and checks the
 * line names, the point counts, that the ranges frame the points and that no bid exceeds its
 * value, then the report sections and the final folder contents. FolderRun drives the program in
 * process through NarvoRun, in a folder seeded with stale graph files, so bad-input and
 * write-failure cases can prove those files are gone and no temporary file is left. Further cases
 * cover a tiny support, a decimal-comma global locale and command-line options.
 */
#include "config-narvo-tests.h"
#include "decimalnumber.h"
#include "narvorun.h"
#include "narvotestsupport.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The three graph files a successful run writes; FolderRun seeds each one before a run and checks
// it is gone after a failed run.
const char *const kGraphFiles[] = {"Density.dat", "Cumu.dat", "Bidding.dat"};

// Reads the sample file whole in binary mode, so line endings reach the test unchanged; a file
// that cannot be opened yields an empty string.
std::string sampleFile(const std::string &name)
{
    std::ifstream in(std::filesystem::path(NARVO_SAMPLE_DIR) / name, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

struct GraphLine
{
    std::string name;
    std::vector<std::pair<double, double>> points;
};

// The axis range from the second line of a graph file, followed by the lines that come after it.
struct Graph
{
    double xMax = 0;
    double xMin = 0;
    double yMax = 0;
    double yMin = 0;
    std::vector<GraphLine> lines;
};

bool number(const std::string &text, double &value)
{
    const std::optional<DecimalNumber> parsed = DecimalNumber::parse(text);
    value = 0;
    return parsed && parsed->toDouble(value);
}

// Reads a graph data file line by line as narvo lays it out: "Graph", the range "x maximum,
// x minimum, y maximum, y minimum", per line a quoted name, a count and "x y" pairs, then END.
testing::AssertionResult parseGraph(const std::string &text, Graph &graph)
{
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != "Graph")
        return testing::AssertionFailure() << "no header Graph: " << line;
    // The range line is split on commas; a missing field comes out empty and fails in number, so a
    // line with fewer than four fields is rejected.
    std::getline(in, line);
    std::istringstream range(line);
    std::string field[4];
    for (std::string &f : field) {
        std::getline(range, f, ',');
        f.erase(0, f.find_first_not_of(' '));
    }
    if (!number(field[0], graph.xMax) || !number(field[1], graph.xMin)
        || !number(field[2], graph.yMax) || !number(field[3], graph.yMin))
        return testing::AssertionFailure() << "the range is not four numbers: " << line;
    while (std::getline(in, line) && line != "END") {
        if (line.size() < 2 || line.front() != '"' || line.back() != '"')
            return testing::AssertionFailure() << "a line name not in quotes: " << line;
        // substr drops the surrounding quotes, so "Group 1" in quotes becomes Group 1.
        GraphLine graphLine {line.substr(1, line.size() - 2), {}};
        std::string count;
        std::getline(in, count);
        const int n = std::stoi(count);
        // A count above 100 fails here, before any point is read; 100 is also the number of points
        // per line that the sample test expects.
        if (n < 0 || n > 100)
            return testing::AssertionFailure() << "a count of " << n << " points";
        for (int k = 0; k < n; ++k) {
            std::getline(in, line);
            // x and y are split at the first blank; for example, "0.25 0.1" gives x = 0.25 and y =
            // 0.1.
            const std::size_t blank = line.find(' ');
            double x = 0;
            double y = 0;
            if (blank == std::string::npos || !number(line.substr(0, blank), x)
                || !number(line.substr(blank + 1), y))
                return testing::AssertionFailure() << "a point that is not \"x y\": " << line;
            graphLine.points.emplace_back(x, y);
        }
        graph.lines.push_back(graphLine);
    }
    // If the input ran out, line is not END; if anything follows END, the extra getline succeeds.
    // Either case fails the parse.
    if (line != "END" || std::getline(in, line))
        return testing::AssertionFailure() << "the file does not end with END";
    return testing::AssertionSuccess();
}

// The checks Lotmara's drawing relies on: positive maxima, and ranges that hold every point
// with little room to spare.
void expectFramed(const Graph &graph)
{
    EXPECT_GT(graph.xMax, 0);
    EXPECT_GT(graph.yMax, 0);
    // The observed bounds start at 0, so the origin is always inside them. For x in [0.2, 1], xLow
    // stays 0 and xHigh becomes 1, so xMax may be at most 1.100001.
    double xLow = 0, xHigh = 0, yLow = 0, yHigh = 0;
    for (const GraphLine &line : graph.lines) {
        for (const auto &[x, y] : line.points) {
            EXPECT_GE(x, graph.xMin);
            EXPECT_LE(x, graph.xMax);
            EXPECT_GE(y, graph.yMin);
            EXPECT_LE(y, graph.yMax);
            xLow = std::min(xLow, x);
            xHigh = std::max(xHigh, x);
            yLow = std::min(yLow, y);
            yHigh = std::max(yHigh, y);
        }
    }
    // Only the maxima are bounded from above, by a tenth of the spread plus 1e-6. For example,
    // points from 0 to 1.6 allow xMax up to 1.760001.
    EXPECT_LE(graph.xMax, xHigh + 0.1 * (xHigh - xLow) + 1e-6);
    EXPECT_LE(graph.yMax, yHigh + 0.1 * (yHigh - yLow) + 1e-6);
}

// One run of the executable; family is written as IntParam(1) of the sample's Ind.dat.
struct SampleCase
{
    std::string name;
    int family;
    // gtest prints the case by its name instead of dumping its fields.
    friend void PrintTo(const SampleCase &c, std::ostream *out) { *out << c.name; }
};

class SampleRun : public testing::TestWithParam<SampleCase>
{
protected:
    TemporaryFolder m_folder;
};

TEST_P(SampleRun, writesGraphsLotmaraCanDrawAndAReport)
{
    // The sample's three groups: one bidder on [0.2, 1], two on [0, 1], one on [0, 1.6].
    m_folder.write("Ind.dat",
                   InputValues::parse(sampleFile("Ind.dat"))
                       .set(InputValues::intParam(1), std::to_string(GetParam().family))
                       .text());
    m_folder.write("Denf.dat", sampleFile("Denf.dat"));
    std::string console;
    // The console output is attached to any failure, and "done in" is taken as the mark of a
    // finished run.
    ASSERT_EQ(runProgram(NARVO_EXECUTABLE, m_folder.path(), {}, console), 0) << console;
    EXPECT_NE(console.find("done in"), std::string::npos) << console;

    // The line names and their order follow the sample's three groups, and each line must carry
    // 100 points.
    const std::vector<std::string> names {"Group 1 (1 bidder)", "Group 2 (2 bidders)",
                                          "Group 3 (1 bidder)"};
    for (const char *file : kGraphFiles) {
        SCOPED_TRACE(file);
        Graph graph;
        ASSERT_TRUE(parseGraph(m_folder.read(file), graph));
        ASSERT_EQ(graph.lines.size(), names.size());
        for (std::size_t g = 0; g < names.size(); ++g) {
            EXPECT_EQ(graph.lines[g].name, names[g]);
            EXPECT_EQ(graph.lines[g].points.size(), 100u);
        }
        expectFramed(graph);
    }
    // Bidding.dat is parsed again on its own to pair each value with its bid; the 1e-12 slack
    // allows for rounding in the printed numbers.
    Graph bidding;
    ASSERT_TRUE(parseGraph(m_folder.read("Bidding.dat"), bidding));
    for (const GraphLine &line : bidding.lines) {
        for (const auto &[value, bid] : line.points)
            EXPECT_LE(bid, value + 1e-12) << line.name << ": nobody bids above his value";
    }

    const std::string report = m_folder.read("Ind.out");
    for (const char *part :
         {"INPUT", "METHOD", "Common highest bid", "Lowest bid", "P(win)/bidder",
          "Seller's expected revenue", "Probability of no sale",
          "Probability that the highest-value bidder wins", "Expected value of the winner",
          "BID FUNCTIONS", "Largest gain of any type from another bid", "Time taken"})
        EXPECT_NE(report.find(part), std::string::npos) << "Ind.out lacks " << part;
    // The folder must hold exactly the two inputs and the four outputs, in the order names()
    // returns them, so no temporary or extra file may remain.
    EXPECT_EQ(m_folder.names(),
              (std::vector<std::string> {"Bidding.dat", "Cumu.dat", "Denf.dat", "Density.dat",
                                         "Ind.dat", "Ind.out"}));
}

// The third argument names each instance after its case, for example UniformValues.
INSTANTIATE_TEST_SUITE_P(Narvo, SampleRun,
                         testing::Values(SampleCase {"UniformValues", 1},
                                         SampleCase {"TabulatedDensitiesOfTheSample", 4}),
                         [](const auto &info) { return info.param.name; });

// In-process runs in a folder that holds the graph files of an earlier run.
class FolderRun : public testing::Test
{
protected:
    // Seeds every graph file with text that parseGraph rejects, so a failing run must remove these
    // files for expectNoGraphAndNoTemporaryFile to pass.
    void SetUp() override
    {
        for (const char *file : kGraphFiles)
            m_folder.write(file, "Graph\nan earlier run's graph\n");
    }

    // Each call builds a fresh NarvoRun on the same folder and gives it m_console for its console
    // output.
    NarvoRun::Status run() { return NarvoRun(m_folder.path(), m_console).run(); }

    void expectNoGraphAndNoTemporaryFile()
    {
        for (const char *file : kGraphFiles)
            EXPECT_FALSE(m_folder.has(file)) << file << " survived";
        // Any name containing .narvo-tmp counts as a leftover temporary file.
        for (const std::string &name : m_folder.names())
            EXPECT_EQ(name.find(".narvo-tmp"), std::string::npos) << name;
    }

    TemporaryFolder m_folder;
    std::ostringstream m_console;
};

struct BadInputCase
{
    std::string name;
    std::string input;
    std::string density; // "" for no Denf.dat
    std::string message;
    friend void PrintTo(const BadInputCase &c, std::ostream *out) { *out << c.name; }
};

class BadInput : public FolderRun, public testing::WithParamInterface<BadInputCase>
{
};

TEST_P(BadInput, stopsWithAMessageOnTheConsoleAndInTheReport)
{
    const BadInputCase &c = GetParam();
    m_folder.write("Ind.dat", c.input);
    // An empty density string writes no Denf.dat, which the DensityFileMissing case relies on.
    if (!c.density.empty())
        m_folder.write("Denf.dat", c.density);
    EXPECT_EQ(run(), NarvoRun::BadInput);
    EXPECT_NE(m_console.str().find(c.message), std::string::npos) << m_console.str();
    // The same message must also appear in Ind.out, so the report is written even when the input
    // is rejected.
    EXPECT_NE(m_folder.read("Ind.out").find(c.message), std::string::npos)
        << m_folder.read("Ind.out");
    expectNoGraphAndNoTemporaryFile();
}

// Returns the input text with IntParam(1) set to the given family, starting from the two-bidder
// values unless other values are passed in.
std::string family(int family, InputValues values = InputValues::twoBidders())
{
    return values.set(InputValues::intParam(1), std::to_string(family)).text();
}

// Each message is a fragment looked for in both the console and the report. For example,
// DensityFileTooShort gives a count of 3 and two full points: 1 + 2 × 2 = 5 values, so the file
// ends after 5 values.
INSTANTIATE_TEST_SUITE_P(
    Narvo, BadInput,
    testing::Values(
        BadInputCase {"FewerThanFortyFiveValues", InputValues::twoBidders().truncated(), "",
                      "ends after 44 values, before value 45"},
        BadInputCase {"UpperEndNotAboveLowerEnd",
                      InputValues::twoBidders().group(1, "0.5", "0.5", 2).text(), "",
                      "the upper end y(1,2) = 0.5 must exceed the lower end y(1,1) = 0.5"},
        BadInputCase {"NoBidders",
                      InputValues::twoBidders().set(InputValues::bidders(1), "0").text(), "",
                      "there are no bidders"},
        BadInputCase {"NegativeBidders",
                      InputValues::twoBidders().set(InputValues::bidders(1), "-2").text(), "",
                      "M(1) = -2"},
        BadInputCase {"ZeroVariance",
                      family(3, InputValues::twoBidders().set(InputValues::parameter(1, 2), "0")),
                      "", "the variance C(1,2) = 0 must be positive"},
        BadInputCase {"NegativeVariance",
                      family(3, InputValues::twoBidders().set(InputValues::parameter(1, 2), "-1")),
                      "", "the variance C(1,2) = -1 must be positive"},
        BadInputCase {"ZeroExponent", family(2), "", "the exponent C(1,1) = 0 must be positive"},
        BadInputCase {"UnknownFamily", family(7), "", "IntParam(1) = 7"},
        BadInputCase {"TooManyPointsPerLine",
                      InputValues::twoBidders().set(InputValues::intParam(2), "101").text(), "",
                      "IntParam(2)"},
        BadInputCase {"DensityFileMissing", family(4), "",
                      "the density file (needed for IntParam(1) = 4) \"Denf.dat\" is missing"},
        BadInputCase {"DensityFileWithText", family(4), "2\n0 1\n1 high\n",
                      "Denf.dat, line 3: the density of point 2 of group 1 must be a number"},
        BadInputCase {
            "DensityFileTooShort", family(4), "3\n0 1\n1 1\n",
            "Denf.dat: the file ends after 5 values, before the value of point 3 of group 1"},
        BadInputCase {"DensityCountBelowTwo", family(4), "1\n0 1\n",
                      "the point count of group 1 must be at least 2"},
        BadInputCase {"DensityTableShortOfTheSupport", family(4), "2\n0 1\n0.9 1\n",
                      "the density table does not cover the support"},
        BadInputCase {"DensityZeroInsideTheSupport", family(4), "3\n0 1\n0.5 0\n1 1\n",
                      "the density must be positive on the support"},
        BadInputCase {"ValuesOutOfOrder", family(4), "3\n0 1\n0.7 1\n0.6 1\n1 1\n",
                      "must increase strictly"},
        BadInputCase {"LoneBidderWithoutReservePrice",
                      InputValues::twoBidders().set(InputValues::bidders(1), "1").text(), "",
                      "a single bidder with no competitor needs a reserve price"}),
    [](const auto &info) { return info.param.name; });

TEST_F(FolderRun, cannotWriteRemovesTheOldGraphsAndSaysSo)
{
    // This is the same two-bidder input that runs to Done in the locale test, so here only writing
    // can fail.
    m_folder.write("Ind.dat", InputValues::twoBidders().text());
    // A folder where the new Bidding.dat would be written first.
    std::filesystem::create_directory(m_folder.path() / "Bidding.dat.narvo-tmp");
    // A file inside the directory keeps it non-empty.
    m_folder.write("Bidding.dat.narvo-tmp/keep", "");
    EXPECT_EQ(run(), NarvoRun::CannotWrite);
    EXPECT_NE(m_console.str().find("cannot write \"Bidding.dat\""), std::string::npos)
        << m_console.str();
    EXPECT_NE(m_folder.read("Ind.out").find("cannot write the results"), std::string::npos);
    for (const char *file : kGraphFiles)
        EXPECT_FALSE(m_folder.has(file)) << file << " survived";
    // The blocking directory is left as it was, and no temporary file for Density.dat appears,
    // which shows the run stopped before writing Density.dat.
    EXPECT_TRUE(m_folder.has("Bidding.dat.narvo-tmp/keep"));
    EXPECT_FALSE(m_folder.has("Density.dat.narvo-tmp"));
}

// The ranges once had a floor of 1e-6, which drew a support of width 1e-30 as a dot.
TEST_F(FolderRun, graphsOfATinySupportFillTheirFrame)
{
    // Setting upper(1) to 1E-30 gives group 1 a support of width 1e-30.
    m_folder.write("Ind.dat", InputValues::twoBidders().set(InputValues::upper(1), "1E-30").text());
    ASSERT_EQ(run(), NarvoRun::Done) << m_console.str();
    for (const char *file : kGraphFiles) {
        SCOPED_TRACE(file);
        Graph graph;
        ASSERT_TRUE(parseGraph(m_folder.read(file), graph));
        // The values run from 0 to 1e-30; the bids from 0 to half that.
        EXPECT_GE(graph.xMax, 1e-30);
        EXPECT_LE(graph.xMax, 1.2e-30);
        if (std::string(file) == "Bidding.dat") {
            EXPECT_GE(graph.yMax, 0.5e-30);
            EXPECT_LE(graph.yMax, 0.6e-30);
        }
    }
}

TEST_F(FolderRun, writesPointDecimalsUnderADecimalCommaLocale)
{
    // With a decimal comma, a dot thousands separator and groups of three, a number formatted
    // through the global locale would read like 1.234,5.
    class DecimalComma : public std::numpunct<char>
    {
    protected:
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        std::string do_grouping() const override { return "\3"; }
    };
    m_folder.write("Ind.dat", InputValues::twoBidders().text());
    // The locale owns the facet. The previous global locale is restored straight after the run,
    // before any ASSERT can return early and leave the comma locale in place.
    const std::locale previous
        = std::locale::global(std::locale(std::locale::classic(), new DecimalComma));
    std::ostringstream console;
    const NarvoRun::Status status = NarvoRun(m_folder.path(), console).run();
    std::locale::global(previous);
    ASSERT_EQ(status, NarvoRun::Done) << console.str();
    // A decimal comma would split the range line into extra comma fields, so every graph must
    // still parse.
    for (const char *file : kGraphFiles) {
        Graph graph;
        EXPECT_TRUE(parseGraph(m_folder.read(file), graph)) << file;
    }
    const std::string report = m_folder.read("Ind.out");
    const std::size_t work = report.find("right-hand sides:");
    ASSERT_NE(work, std::string::npos);
    // The line from "right-hand sides:" to its end must hold no dot, that is, no thousands
    // separator in its counts.
    const std::string counts = report.substr(work, report.find('\n', work) - work);
    EXPECT_EQ(counts.find('.'), std::string::npos) << counts;
    // The exact text, with its two spaces and newline, checks that 0.5 keeps its point and gains
    // no grouping.
    EXPECT_NE(report.find("Common highest bid:  0.5\n"), std::string::npos) << report;
}

struct OptionCase
{
    std::string name;
    std::vector<std::string> arguments;
    int status;
    std::string output;
    friend void PrintTo(const OptionCase &c, std::ostream *out) { *out << c.name; }
};

class ProgramOptions : public testing::TestWithParam<OptionCase>
{
};

// Each case uses its own empty folder and requires it to stay empty, so neither option may write
// files there.
TEST_P(ProgramOptions, answerWithoutTouchingTheFolder)
{
    TemporaryFolder folder;
    std::string output;
    EXPECT_EQ(runProgram(NARVO_EXECUTABLE, folder.path(), GetParam().arguments, output),
              GetParam().status);
    EXPECT_NE(output.find(GetParam().output), std::string::npos) << output;
    EXPECT_TRUE(folder.names().empty());
}

// --help exits with 0 and prints the usage; any other argument, here Ind.dat, exits with 1.
INSTANTIATE_TEST_SUITE_P(
    Narvo, ProgramOptions,
    testing::Values(OptionCase {"Help", {"--help"}, 0, "Usage: narvo"},
                    OptionCase {"AnyOtherArgument", {"Ind.dat"}, 1, "Narvo takes no arguments"}),
    [](const auto &info) { return info.param.name; });

} // namespace
