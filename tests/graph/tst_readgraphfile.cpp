/*
 * Tests ReadGraphFile by writing files into a temporary folder, reading them, and checking the
 * graph data left behind and the one message raised through FakePrompts. Each test starts from a
 * GraphFileTest fixture whose graph already holds earlierGraph(), so a refused file can be shown
 * to leave that data alone. Most cases are FileCase rows run by one parameterized test: write the
 * bytes, read them, check the Outcome, then run the row's own check. Separate tests cover paths
 * that are not regular readable files, repeated reads, sparse 200 MB files and a decimal-comma
 * default locale.
 */
#include "fakeprompts.h"
#include "graphstate.h"
#include "permissions.h"
#include "printers.h"
#include "readgraphfile.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace std::string_literals;

namespace {

// Both texts are compared character for character with what the reader reports, so they must match
// its messages exactly.
const QString NotAGraphFile = QStringLiteral(
    "This file does not begin with 'G' or 'g'. It is not indentified as a graph input file");
const QString NotReadable
    = QStringLiteral("This file does not exit or does not have the specific format!");

// Read expects no message and GraphError 0. NotAGraph expects NotAGraphFile, GraphError 1 and the
// earlier graph unchanged. Unreadable expects NotReadable and GraphError 1 but allows the graph to
// have been partly rewritten.
enum class Outcome { Read, NotAGraph, Unreadable };

// A graph as an earlier read left it; a refused file must not touch it.
GraphState earlierGraph()
{
    GraphState graph;
    graph.XMax = 9;
    graph.XMin = -1;
    graph.YMax = 8;
    graph.YMin = -2;
    graph.LineName[1] = QStringLiteral("Earlier");
    graph.PointCount[1] = 2;
    graph.PointX[1][1] = 7;
    graph.PointY[1][2] = 6;
    graph.LineName[6] = QStringLiteral("Sixth");
    // Starts at 0, so a GraphError of 1 after a refusal can only have been set by the reader.
    graph.GraphError = 0;
    return graph;
}

// GraphError is not compared, since a refused read sets it to 1 while the data must still match.
void expectSameData(const GraphState &actual, const GraphState &expected)
{
    EXPECT_EQ(actual.XMax, expected.XMax);
    EXPECT_EQ(actual.XMin, expected.XMin);
    EXPECT_EQ(actual.YMax, expected.YMax);
    EXPECT_EQ(actual.YMin, expected.YMin);
    EXPECT_EQ(actual.LineName, expected.LineName);
    EXPECT_EQ(actual.PointCount, expected.PointCount);
    EXPECT_EQ(actual.PointX, expected.PointX);
    EXPECT_EQ(actual.PointY, expected.PointY);
}

void expectNoLinesFrom(const GraphState &graph, int first)
{
    // Lines and points are numbered from 1 and both bounds are inclusive. This walks lines first
    // through GraphState::Lines and points 1 through GraphState::MaxPoints, expecting each to be
    // empty or zero.
    for (int i = first; i <= GraphState::Lines; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(graph.LineName[i], QString());
        EXPECT_EQ(graph.PointCount[i], 0);
        for (int j = 1; j <= GraphState::MaxPoints; ++j) {
            EXPECT_EQ(graph.PointX[i][j], 0);
            EXPECT_EQ(graph.PointY[i][j], 0);
        }
    }
}

class GraphFileTest : public testing::Test
{
protected:
    // The byte count is passed explicitly so that NUL bytes inside a row are written too. A failed
    // open is recorded, but the path is still returned.
    QString write(const std::string &bytes, const QString &name = QStringLiteral("graph.dat"))
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), qint64(bytes.size()));
        return path;
    }

    // Every call uses the fixture's own graph and prompts, so state and messages carry over
    // between reads in one test.
    void read(const QString &path) { ReadGraphFile(path, graph, prompts); }

    void expectMessage(const QString &text)
    {
        // Exactly one message is allowed per refused read. ASSERT leaves this helper before
        // messages[0] is indexed on an empty list.
        ASSERT_EQ(prompts.messages.size(), 1u);
        EXPECT_EQ(
            prompts.messages[0],
            (RecordedMessage {text, QStringLiteral("Drawing Graph"), MessageIcon::Exclamation}));
    }

    QTemporaryDir folder;
    FakePrompts prompts;
    // Re-created for every test, so each test starts from earlierGraph() with no recorded
    // messages.
    GraphState graph = earlierGraph();
};

// One table row: a unique name, the raw file bytes, the expected Outcome and an optional extra
// check on the graph.
struct FileCase
{
    const char *name;
    std::string bytes;
    Outcome outcome;
    // What the graph data hold afterwards; for a refused file, the earlier graph is checked.
    std::function<void(const GraphState &)> check;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const FileCase &row, std::ostream *out)
{
    *out << row.name;
}

// Joins the fixture with a FileCase parameter, so every row gets a fresh folder, fresh prompts and
// the earlier graph.
class GraphFileTable : public GraphFileTest, public testing::WithParamInterface<FileCase>
{
};

TEST_P(GraphFileTable, ReadsOrRefusesTheFile)
{
    const FileCase &row = GetParam();
    read(write(row.bytes));

    switch (row.outcome) {
    case Outcome::Read:
        // The streamed text is only evaluated when the expectation fails, that is when a message
        // exists, so messages[0] is then in range.
        EXPECT_TRUE(prompts.messages.empty()) << prompts.messages[0].text.toStdString();
        EXPECT_EQ(graph.GraphError, 0);
        break;
    case Outcome::NotAGraph:
        expectMessage(NotAGraphFile);
        EXPECT_EQ(graph.GraphError, 1);
        expectSameData(graph, earlierGraph());
        break;
    // There is no comparison with the earlier graph here. A file refused after its header may have
    // cleared or partly filled the graph, and the row's check describes how.
    case Outcome::Unreadable:
        expectMessage(NotReadable);
        EXPECT_EQ(graph.GraphError, 1);
        break;
    }
    // Rows built with {} hold an empty function and have nothing further to check.
    if (row.check)
        row.check(graph);
}

// The sample of one line with three points, as the solvers write it.
const std::string sample = "G\n2.5, 0, 1.2, 0\n\"Density\"\n3\n0 0\n1.0 0.8\n2.0 0.3\nEND\n";

void checkSample(const GraphState &graph)
{
    EXPECT_FLOAT_EQ(graph.XMax, 2.5f);
    EXPECT_FLOAT_EQ(graph.XMin, 0);
    EXPECT_FLOAT_EQ(graph.YMax, 1.2f);
    EXPECT_FLOAT_EQ(graph.YMin, 0);
    EXPECT_EQ(graph.LineName[1], QStringLiteral("Density"));
    EXPECT_EQ(graph.PointCount[1], 3);
    EXPECT_FLOAT_EQ(graph.PointX[1][2], 1.0f);
    EXPECT_FLOAT_EQ(graph.PointY[1][2], 0.8f);
    EXPECT_FLOAT_EQ(graph.PointX[1][3], 2.0f);
    EXPECT_FLOAT_EQ(graph.PointY[1][3], 0.3f);
    EXPECT_EQ(graph.PointX[1][4], 0);
    expectNoLinesFrom(graph, 2);
}

// One line named A with the single point (0.5, 0.25) after a range of 1, 0, 1, 0.
void checkLineA(const GraphState &graph)
{
    EXPECT_EQ(graph.LineName[1], QStringLiteral("A"));
    EXPECT_EQ(graph.PointCount[1], 1);
    EXPECT_FLOAT_EQ(graph.PointX[1][1], 0.5f);
    EXPECT_FLOAT_EQ(graph.PointY[1][1], 0.25f);
    expectNoLinesFrom(graph, 2);
}

// Captures the name by value, so the returned check stays valid after the temporary QString in the
// table row is gone.
auto nameIs(const QString &name)
{
    return [name](const GraphState &graph) { EXPECT_EQ(graph.LineName[1], name); };
}

std::string sixBlocks()
{
    std::string text = "G\n6,0,6,0\n";
    for (int i = 1; i <= 6; ++i)
        text += "Line " + std::to_string(i) + "\n1\n" + std::to_string(i) + " " + std::to_string(i)
            + "\n";
    return text;
}

void checkSixLines(const GraphState &graph)
{
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(graph.LineName[i], QStringLiteral("Line %1").arg(i));
        EXPECT_EQ(graph.PointCount[i], 1);
        EXPECT_FLOAT_EQ(graph.PointX[i][1], float(i));
    }
}

std::string hundredPoints(int count)
{
    std::string text = "G\n100,0,100,0\nFull\n" + std::to_string(count) + "\n";
    for (int j = 1; j <= count; ++j)
        text += std::to_string(j) + "," + std::to_string(j) + "\n";
    return text + "Next\n0\nEND\n";
}

// The name generator uses each row's name, so names must stay unique and be valid test names. Byte
// strings with the s suffix keep their embedded NULs.
INSTANTIATE_TEST_SUITE_P(
    Files, GraphFileTable,
    testing::Values(
        FileCase {"Sample", sample, Outcome::Read, checkSample},
        FileCase {"SampleWithWindowsLineEnds",
                  "G\r\n2.5, 0, 1.2, 0\r\n\"Density\"\r\n3\r\n0 0\r\n1.0 0.8\r\n2.0 0.3\r\nEND\r\n",
                  Outcome::Read, checkSample},
        FileCase {
            "SampleWithBlankLinesAndTabs",
            "G\n\n2.5,\t0\n\n1.2 , 0\n\n  \n\"Density\"\n\n3\n0\t0\n1.0 0.8,\n2.0 0.3\n\nEND\n",
            Outcome::Read, checkSample},
        FileCase {"SampleAfterByteOrderMark", "\xEF\xBB\xBF" + sample, Outcome::Read, checkSample},
        FileCase {"HeaderWordsGraphData", "graph data\n1,0,1,0\nA\n1\n0.5 0.25\nEND", Outcome::Read,
                  checkLineA},
        FileCase {"HeaderAfterBlanks", "   G\n1,0,1,0\nA\n1\n0.5 0.25\nend", Outcome::Read,
                  checkLineA},
        FileCase {"HeaderInQuotes", "\"Graph\", 1, 0, 1, 0, A, 1, 0.5, 0.25, End", Outcome::Read,
                  checkLineA},
        // A header line with the range behind blanks is one text field.
        FileCase {"HeaderAndRangeOnOneLine", "G 9 9 9 9\n1,0,1,0\nA\n1\n0.5 0.25\nEND\n",
                  Outcome::Read,
                  [](const GraphState &graph) {
                      // A value of 1 rather than 9 shows the range was taken from the second line.
                      EXPECT_FLOAT_EQ(graph.XMax, 1);
                      checkLineA(graph);
                  }},
        FileCase {"HeaderOtherLetter", "Hello\n" + sample.substr(2), Outcome::NotAGraph, {}},
        FileCase {"EmptyFirstLine", "\n" + sample, Outcome::NotAGraph, {}},
        FileCase {"EmptyFile", "", Outcome::NotAGraph, {}},
        FileCase {"HeaderOnly", "G\n", Outcome::Unreadable,
                  [](const GraphState &graph) {
                      // XMax is 0, not the earlier 9, so once a header is accepted the graph is
                      // cleared before the range fails to read.
                      EXPECT_EQ(graph.XMax, 0);
                      expectNoLinesFrom(graph, 1);
                  }},
        FileCase {"BlanksOnly", "   \n  \n", Outcome::NotAGraph, {}},
        FileCase {"BinaryFile", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"s, Outcome::NotAGraph, {}},
        FileCase {"BinaryAfterTheHeader", "G\n\x01\x02\0\xff\xfe,1,1,1"s, Outcome::Unreadable, {}},
        FileCase {"QuotedNameWithComma", "G\n1,0,1,0\n\"Bidder 1, high\"\n1\n0.5 0.25\nEND\n",
                  Outcome::Read, nameIs(QStringLiteral("Bidder 1, high"))},
        FileCase {"NameKeepsInnerBlanks", "G\n1,0,1,0\n  Group  one  \n0\nEND\n", Outcome::Read,
                  nameIs(QStringLiteral("Group  one"))},
        FileCase {"NameEndsAtComma", "G\n1,0,1,0\nA, 1, 0.5, 0.25\nEND\n", Outcome::Read,
                  checkLineA},
        FileCase {"NameWithoutClosingQuote", "G\n1,0,1,0\n\"Open name\n0\nEND\n", Outcome::Read,
                  nameIs(QStringLiteral("Open name"))},
        FileCase {"TextAfterClosingQuoteIgnored", "G\n1,0,1,0\n\"Name\" tail, 0\nEND\n",
                  Outcome::Read, nameIs(QStringLiteral("Name"))},
        FileCase {"NameInUtf8", "G\n1,0,1,0\nDichte \xC3\xA4\n0\nEND\n", Outcome::Read,
                  nameIs(QStringLiteral(u"Dichte ä"))},
        FileCase {"NameInWindows1252", "G\n1,0,1,0\nDichte \xE4 \x84\n0\nEND\n", Outcome::Read,
                  nameIs(QStringLiteral(u"Dichte ä „"))},
        FileCase {"EndInLowerCaseEndsTheList",
                  "G\n2.5, 0, 1.2, 0\n\"Density\"\n3\n0 0\n1.0 0.8\n2.0 0.3\nend\n"
                  "Never\n1\n1 1\n",
                  Outcome::Read, checkSample},
        FileCase {"EndWithBlanksAndMixedCase", "G\n1,0,1,0\nA\n1\n0.5 0.25\n  eNd  \n",
                  Outcome::Read, checkLineA},
        FileCase {"SixBlocksWithoutEnd", sixBlocks(), Outcome::Read, checkSixLines},
        FileCase {"NothingReadAfterTheSixthBlock",
                  sixBlocks() + "Seventh\n1\nnot a number\n\xff\0\x01"s, Outcome::Read,
                  checkSixLines},
        FileCase {"CountZero", "G\n1,0,1,0\nEmpty\n0\nA\n1\n0.5 0.25\nEND\n", Outcome::Read,
                  [](const GraphState &graph) {
                      EXPECT_EQ(graph.LineName[1], QStringLiteral("Empty"));
                      EXPECT_EQ(graph.PointCount[1], 0);
                      EXPECT_EQ(graph.LineName[2], QStringLiteral("A"));
                      EXPECT_FLOAT_EQ(graph.PointY[2][1], 0.25f);
                  }},
        FileCase {"CountNegativeReadsNoPoints", "G\n1,0,1,0\nEmpty\n-5\nA\n1\n0.5 0.25\nEND\n",
                  Outcome::Read,
                  [](const GraphState &graph) {
                      EXPECT_EQ(graph.PointCount[1], -5);
                      EXPECT_EQ(graph.LineName[2], QStringLiteral("A"));
                      EXPECT_EQ(graph.PointCount[2], 1);
                  }},
        FileCase {"CountWrittenAsDecimal", "G\n1,0,1,0\nA\n1.0E+00\n0.5 0.25\nEND\n", Outcome::Read,
                  checkLineA},
        FileCase {"Count100", hundredPoints(100), Outcome::Read,
                  [](const GraphState &graph) {
                      // 100 points are accepted and the block after them still reads, unlike
                      // Count101, which is refused.
                      EXPECT_EQ(graph.PointCount[1], 100);
                      EXPECT_FLOAT_EQ(graph.PointY[1][100], 100);
                      EXPECT_EQ(graph.LineName[2], QStringLiteral("Next"));
                  }},
        FileCase {"Count101", "G\n1,0,1,0\nA\n1\n0.5 0.25\nToo many\n101\n1 1\nEND\n",
                  Outcome::Unreadable,
                  [](const GraphState &graph) {
                      EXPECT_EQ(graph.LineName[1], QStringLiteral("A"));
                      EXPECT_FLOAT_EQ(graph.PointY[1][1], 0.25f);
                      EXPECT_EQ(graph.LineName[2], QStringLiteral("Too many"));
                      EXPECT_EQ(graph.PointCount[2], 0);
                  }},
        FileCase {
            "CountNotWhole", "G\n1,0,1,0\nA\n2.5\n0.5 0.25\n1 1\nEND\n", Outcome::Unreadable, {}},
        FileCase {"CountBeyondSixteenBits", "G\n1,0,1,0\nA\n40000\n", Outcome::Unreadable, {}},
        FileCase {"CutInThePoints", "G\n1,0,1,0\nA\n3\n0.5 0.25\n0.75", Outcome::Unreadable,
                  [](const GraphState &graph) {
                      // The count 3 is stored before the points. Point 2 keeps the X of 0.75 it
                      // got before the file ended, and its Y stays 0.
                      EXPECT_EQ(graph.PointCount[1], 3);
                      EXPECT_FLOAT_EQ(graph.PointY[1][1], 0.25f);
                      EXPECT_FLOAT_EQ(graph.PointX[1][2], 0.75f);
                      EXPECT_EQ(graph.PointY[1][2], 0);
                  }},
        FileCase {"CutInTheRange", "G\n1,0\n", Outcome::Unreadable,
                  [](const GraphState &graph) {
                      // XMax 1 comes from the file. YMax and YMin were 8 and -2 before, so 0 shows
                      // the graph was cleared before the range was cut off.
                      EXPECT_FLOAT_EQ(graph.XMax, 1);
                      EXPECT_EQ(graph.YMax, 0);
                      EXPECT_EQ(graph.YMin, 0);
                      expectNoLinesFrom(graph, 1);
                  }},
        // The end marker may only be left out after the sixth block.
        FileCase {"CutBeforeTheEndMarker", "G\n1,0,1,0\nA\n1\n0.5 0.25\n", Outcome::Unreadable,
                  [](const GraphState &graph) {
                      // Line A is read in full, yet the file is still refused because it ends
                      // before END and before a sixth block.
                      EXPECT_EQ(graph.LineName[1], QStringLiteral("A"));
                      expectNoLinesFrom(graph, 2);
                  }},
        FileCase {"WordWhereANumberStands", "G\n1,0,abc,0\nA\n0\nEND\n", Outcome::Unreadable, {}},
        FileCase {"NumberWithTrailingLetters",
                  "G\n1,0,1,0\nA\n1\n0.5 0.25x\nEND\n",
                  Outcome::Unreadable,
                  {}},
        FileCase {"EmptyNumberBetweenCommas", "G\n1,,0,1,0\nA\n0\nEND\n", Outcome::Unreadable, {}},
        FileCase {"NumberTooLargeForSingle", "G\n1e40,0,1,0\nA\n0\nEND\n", Outcome::Unreadable, {}},
        FileCase {"PointTooLargeForSingle",
                  "G\n1,0,1,0\nA\n1\n0.5 -1E+39\nEND\n",
                  Outcome::Unreadable,
                  {}},
        FileCase {"FormFeedAfterANumber", "G\n1\f,0,1,0\nEND\n", Outcome::Unreadable, {}},
        FileCase {
            "NotANumberOrInfinity", "G\n1,0,1,0\nA\n1\nnan inf\nEND\n", Outcome::Unreadable, {}},
        FileCase {"LargestSingles", "G\n3.402823E+38,-3.4028235E+38,1e-50,0\nEND\n", Outcome::Read,
                  [](const GraphState &graph) {
                      // 3.402823E+38 is within single range and -3.4028235E+38 rounds to -FLT_MAX,
                      // so both are accepted. 1e-50 is below the smallest single and reads as 0
                      // instead of being refused like 1e40.
                      EXPECT_EQ(graph.XMax, 3.402823E+38f);
                      EXPECT_EQ(graph.XMin, -FLT_MAX);
                      EXPECT_EQ(graph.YMax, 0);
                  }},
        FileCase {"NumberForms", "G\n+2, -.25, 1.5E-01, 3.\n\"Q\"\n1\n1D+01 \"2e+1\"\nEND\n",
                  Outcome::Read,
                  [](const GraphState &graph) {
                      // Covers these accepted forms: a leading plus, no digit before the point
                      // (-.25), a trailing point (3.), D as the exponent letter (1D+01 is 10) and
                      // a quoted number ("2e+1" is 20).
                      EXPECT_FLOAT_EQ(graph.XMax, 2);
                      EXPECT_FLOAT_EQ(graph.XMin, -0.25f);
                      EXPECT_FLOAT_EQ(graph.YMax, 0.15f);
                      EXPECT_FLOAT_EQ(graph.YMin, 3);
                      EXPECT_FLOAT_EQ(graph.PointX[1][1], 10);
                      EXPECT_FLOAT_EQ(graph.PointY[1][1], 20);
                  }},
        FileCase {"OverlongHeader",
                  "G" + std::string(70000, 'x') + "\n1,0,1,0\nEND\n",
                  Outcome::Unreadable,
                  {}},
        FileCase {"OverlongField",
                  "G\n1,0,1,0\n" + std::string(70000, 'x') + "\n0\nEND\n",
                  Outcome::Unreadable,
                  {}}),
    [](const testing::TestParamInfo<FileCase> &info) { return std::string(info.param.name); });

TEST_F(GraphFileTest, MissingFileIsReportedAndKeepsTheGraph)
{
    // Nothing was written at this path. NotReadable, not NotAGraphFile, is shown, and the earlier
    // graph must survive.
    read(folder.filePath(QStringLiteral("Missing.dat")));
    expectMessage(NotReadable);
    EXPECT_EQ(graph.GraphError, 1);
    expectSameData(graph, earlierGraph());
}

TEST_F(GraphFileTest, FolderIsNotAGraphFile)
{
    // The temporary folder exists but is not a readable file, and gets NotReadable.
    read(folder.path());
    expectMessage(NotReadable);
    EXPECT_EQ(graph.GraphError, 1);
}

TEST_F(GraphFileTest, NamedPipeIsNotWaitedFor)
{
    const QString path = folder.filePath(QStringLiteral("pipe.dat"));
    // Opening a FIFO for reading blocks until a writer opens it, and none ever does. This test
    // only finishes if the reader returns without waiting for one.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    read(path);
    expectMessage(NotReadable);
    EXPECT_EQ(graph.GraphError, 1);
}

TEST_F(GraphFileTest, FileWithoutReadPermissionIsReported)
{
    SKIP_UNLESS_FILE_PERMISSIONS_BIND();
    const QString path = write(sample);
    // Only the owner's write bit is left, so the file cannot be opened for reading.
    QFile::setPermissions(path, QFileDevice::WriteOwner);
    read(path);
    expectMessage(NotReadable);
    EXPECT_EQ(graph.GraphError, 1);
}

TEST_F(GraphFileTest, SameFileReadsTwiceAlsoAfterARefusedHeader)
{
    // Two reads of the good file in a row both succeed. The refused header then keeps the sample
    // data, and a final read succeeds again. The single recorded message is the refusal.
    const QString good = write(sample);
    const QString refused = write("Hello\n", QStringLiteral("other.dat"));
    read(good);
    read(good);
    EXPECT_EQ(graph.GraphError, 0);
    read(refused);
    EXPECT_EQ(graph.GraphError, 1);
    checkSample(graph); // the refused file left the graph as it was
    read(good);
    EXPECT_EQ(graph.GraphError, 0);
    checkSample(graph);
    ASSERT_EQ(prompts.messages.size(), 1u);
}

TEST_F(GraphFileTest, ARereadReplacesEveryLineOfTheEarlierGraph)
{
    read(write(sixBlocks()));
    read(write(sample));
    checkSample(graph);
}

// A file of 200 MB is never read whole: the reader stops at the end of the graph or at the
// first field that cannot be one. The files are sparse, so they cost no disk.
TEST_F(GraphFileTest, HugeFilesAreReadOnlyAsFarAsNeeded)
{
    // 200 << 20 is 209,715,200 bytes. resize pads each file with zero bytes up to this size.
    const qint64 size = qint64(200) << 20;
    auto huge = [&](const std::string &start, const QString &name) {
        const QString path = write(start, name);
        QFile file(path);
        EXPECT_TRUE(file.resize(size));
        return path;
    };

    read(huge(sample, QStringLiteral("graph then zeros.dat")));
    EXPECT_EQ(graph.GraphError, 0);
    checkSample(graph);

    // A file of only zero bytes is refused as not a graph. One with a header followed by zeros
    // fails as unreadable, so the two messages arrive in that order.
    read(huge("", QStringLiteral("zeros.dat")));
    EXPECT_EQ(graph.GraphError, 1);
    read(huge("G\n", QStringLiteral("header then zeros.dat")));
    EXPECT_EQ(graph.GraphError, 1);
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text, NotAGraphFile);
    EXPECT_EQ(prompts.messages[1].text, NotReadable);
}

TEST_F(GraphFileTest, NumbersUseAPointUnderADecimalCommaLocale)
{
    // The default locale is restored before any expectation, so later tests are unaffected. The
    // reader must still take the point as the decimal separator.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    read(write(sample));
    QLocale::setDefault(saved);
    EXPECT_EQ(graph.GraphError, 0);
    checkSample(graph);
}

} // namespace
