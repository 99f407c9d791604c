/*
 * Tests DrawGraph directly, giving it a GraphState, a RecordingSurface, six legend edits and six
 * labels, and a FakePrompts in place of message boxes. Each test fills the range and lines, calls
 * draw() once, and checks the recorded calls, lines and texts, picking lines out by colour and
 * texts by content and occurrence. Worked numbers come from the scale: SW is 1.6 times the x range
 * and SH is 1.2 times the y range. The origin is at X0 = 0.15 SW minus XMin when XMin is negative,
 * and Y0 = 0.95 SH plus YMin when YMin is negative. The tests also cover failing ranges and
 * overflowing points, and confirm that the state the renderer updates (rows, legend, property
 * dialog) is kept or updated as each case requires.
 */
#include "drawgraph.h"
#include "fakeprompts.h"
#include "graphstate.h"
#include "graphsurface.h"
#include "palette.h"
#include "printers.h"
#include "recordingsurface.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

namespace {

using Op = SurfaceCall::Op;

// Coordinates are floats computed from products such as 0.15 * 3.2, so exact comparison would fail
// from rounding.
constexpr float near = 1e-5f;

// Compares both ends of a recorded line against the given coordinates, within the tolerance above.
void expectLine(const RecordedLine &line, double x1, double y1, double x2, double y2)
{
    EXPECT_NEAR(line.x1, x1, near);
    EXPECT_NEAR(line.y1, y1, near);
    EXPECT_NEAR(line.x2, x2, near);
    EXPECT_NEAR(line.y2, y2, near);
}

void expectAt(const RecordedText &text, double x, double y)
{
    EXPECT_NEAR(text.x, x, near) << text.text.toStdString();
    EXPECT_NEAR(text.y, y, near) << text.text.toStdString();
}

// Builds QStrings from UTF-8 literals, so a whole list can be compared with printedTexts in one
// expectation.
std::vector<QString> texts(std::initializer_list<const char *> list)
{
    std::vector<QString> result;
    for (const char *text : list)
        result.push_back(QString::fromUtf8(text));
    return result;
}

// Owns every input that DrawGraph takes, so each test only sets the range and lines it needs.
class DrawGraphTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Parented to legend, so they are deleted with it; the legend is never shown.
        for (int k = 0; k < 6; ++k) {
            TextColor[k] = new QLineEdit(&legend);
            LineNamLabel[k] = new QLabel(&legend);
        }
        graph.GraphTitle = QStringLiteral("Density.bmp");
        // Recorded before drawing, so tests can check that the surface font is restored after the
        // Times New Roman title and names.
        fontName = surface.fontName();
        fontSize = surface.fontSize();
    }

    // The parameters go maximum before minimum for each axis, the same order as the FailureCase
    // fields.
    void setRange(float xMax, float xMin, float yMax, float yMin)
    {
        graph.XMax = xMax;
        graph.XMin = xMin;
        graph.YMax = yMax;
        graph.YMin = yMin;
    }

    // Points are stored from index 1, so the first point is PointX[i][1]. Any slots after the
    // given points keep what GraphState holds, and the one-point test relies on that being (0, 0).
    void addLine(int i, const QString &name, std::vector<std::pair<float, float>> points)
    {
        graph.LineName[i] = name;
        graph.PointCount[i] = qint16(points.size());
        // PointCount is a qint16; every test passes at most 100 points.
        for (std::size_t j = 0; j < points.size(); ++j) {
            graph.PointX[i][j + 1] = points[j].first;
            graph.PointY[i][j + 1] = points[j].second;
        }
    }

    void draw() { DrawGraph(graph, surface, TextColor, LineNamLabel, prompts); }

    // Each data line has its own colour and the axes use paletteColor(0), so colour is what tells
    // the drawn lines apart.
    std::vector<RecordedLine> linesIn(const QColor &color) const
    {
        std::vector<RecordedLine> result;
        for (const RecordedLine &line : surface.lines()) {
            if (line.color == color)
                result.push_back(line);
        }
        return result;
    }

    // Returns the occurrence-th print of text, counting from 0. The post-decrement skips that many
    // matches first; if the text is missing, the test fails and gets an empty record.
    RecordedText printed(const QString &text, int occurrence = 0) const
    {
        for (const RecordedText &print : surface.prints()) {
            // occurrence only reaches 0 on a match, so non-matching prints never use up the count.
            if (print.text == text && occurrence-- == 0)
                return print;
        }
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return {};
    }

    // Uses isHidden rather than isVisible, because the parent legend is never shown and isVisible
    // would always be false.
    bool shown(QWidget *widget) const { return !widget->isHidden(); }

    QWidget legend;
    std::array<QLineEdit *, 6> TextColor {};
    std::array<QLabel *, 6> LineNamLabel {};
    RecordingSurface surface;
    FakePrompts prompts;
    GraphState graph;
    QString fontName;
    float fontSize = 0;
};

// A range of 2 by 1 scales to 3.2 by 1.2. The first six calls prepare the surface in a fixed order
// before anything is drawn.
TEST_F(DrawGraphTest, ScalesTheSurfaceAndStartsFromAClearedSolidThinPen)
{
    setRange(2, 0, 1, 0);
    draw();
    ASSERT_GE(surface.calls.size(), 6u);
    EXPECT_EQ(surface.calls[0].op, Op::Clear);
    EXPECT_EQ(surface.calls[1].op, Op::ScaleWidth);
    // SW = 1.6 times (XMax minus XMin): 1.6 times 2 gives 3.2.
    EXPECT_FLOAT_EQ(surface.calls[1].x1, 3.2f);
    EXPECT_EQ(surface.calls[2].op, Op::ScaleHeight);
    // SH = 1.2 times (YMax minus YMin): 1.2 times 1 gives 1.2.
    EXPECT_FLOAT_EQ(surface.calls[2].x1, 1.2f);
    EXPECT_EQ(surface.calls[3].op, Op::Background);
    EXPECT_EQ(surface.calls[3].color, QColor(0, 128, 128));
    EXPECT_EQ(surface.calls[4].op, Op::DashStyle);
    EXPECT_EQ(surface.calls[4].value, 0);
    EXPECT_EQ(surface.calls[5].op, Op::PenWidth);
    EXPECT_EQ(surface.calls[5].value, 1);
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(graph.GraphError, 0);
}

TEST_F(DrawGraphTest, TitleInBoldTimesThenTheSurfaceFontAgain)
{
    setRange(2, 0, 1, 0);
    draw();
    const RecordedText title = printed(QStringLiteral("Density.bmp"));
    // The title sits at 0.4 SW and 0.045 SH.
    expectAt(title, 0.4 * 3.2, 0.045 * 1.2);
    EXPECT_TRUE(title.endsLine);
    EXPECT_EQ(title.fontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(title.fontSize, 12);
    EXPECT_TRUE(title.bold);
    const RecordedText tick = printed(QStringLiteral("I"));
    EXPECT_EQ(tick.fontName, fontName);
    EXPECT_EQ(tick.fontSize, fontSize);
    EXPECT_FALSE(tick.bold);
    EXPECT_EQ(surface.fontName(), fontName);
    EXPECT_EQ(surface.fontSize(), fontSize);
}

// XMax = 2, XMin = 0, YMax = 1, YMin = 0: SW = 3.2, SH = 1.2, X0 = 0.48, Y0 = 1.14.
TEST_F(DrawGraphTest, AxesOfARangeFromZero)
{
    // With XMax 2 and YMax 1, the tick step is a quarter of each range: 0.5 along x and 0.25 along
    // y.
    setRange(2, 0, 1, 0);
    draw();
    const double SW = 3.2, SH = 1.2, X0 = 0.48, Y0 = 1.14;
    // The axes are all the lines drawn in paletteColor(0).
    const auto axes = linesIn(paletteColor(0));
    // Thirteen lines: seven along x (stub, five ticked segments, end piece) and six along y (the
    // part above Y0 down to Y0, four ticked segments, end piece).
    ASSERT_EQ(axes.size(), 13u);
    // The stub starts at 0.075 SW, which is 0.24 here.
    expectLine(axes[0], 0.24, Y0, 0.48, Y0); // the stub left of the origin
    expectLine(axes[1], 0.48, Y0, 0.98, Y0);
    expectLine(axes[2], 0.98, Y0, 1.48, Y0);
    expectLine(axes[3], 1.48, Y0, 1.98, Y0);
    expectLine(axes[4], 1.98, Y0, 2.48, Y0);
    expectLine(axes[5], 2.48, Y0, 2.98, Y0);
    expectLine(axes[6], 2.98, Y0, 3.03, Y0);
    // The first y piece runs from 0.98 SH down to Y0, so it comes before the ticked segments even
    // though it lies below them.
    expectLine(axes[7], X0, 0.98 * SH, X0, Y0);
    expectLine(axes[8], X0, Y0, X0, Y0 - 0.25);
    expectLine(axes[9], X0, Y0 - 0.25, X0, Y0 - 0.5);
    expectLine(axes[10], X0, Y0 - 0.5, X0, Y0 - 0.75);
    expectLine(axes[11], X0, Y0 - 0.75, X0, Y0 - 1);
    expectLine(axes[12], X0, Y0 - 1, X0, 0.05 * SH);
    for (const RecordedLine &line : axes) {
        EXPECT_EQ(line.penWidth, 1);
        EXPECT_EQ(line.dashStyle, 0);
    }

    // The exact order of every printed text: the title, the x ticks with the " 2 " label among
    // them, the arrowhead, the y ticks, the " 1 " label and the top arrowhead.
    EXPECT_EQ(surface.printedTexts(),
              texts({"Density.bmp", "I", "I", "I", " 2 ", "I", "I", ">", "-", "-", "-", "-", " 1 ",
                     "^"}));
    const double tickY = Y0 - 0.03 * SH;
    expectAt(printed(QStringLiteral("I"), 0), 0.98, tickY);
    expectAt(printed(QStringLiteral("I"), 1), 1.48, tickY);
    expectAt(printed(QStringLiteral("I"), 2), 1.98, tickY);
    expectAt(printed(QStringLiteral("I"), 3), 2.48, tickY);
    expectAt(printed(QStringLiteral("I"), 4), 2.98, tickY);
    // " 2 " is printed 0.01 SW left of the fourth tick and keeps the line open.
    expectAt(printed(QStringLiteral(" 2 ")), 2.48 - 0.01 * SW, Y0);
    EXPECT_FALSE(printed(QStringLiteral(" 2 ")).endsLine);
    expectAt(printed(QStringLiteral(">")), 3.03 - 0.005 * SW, Y0 - 0.023 * SH);
    EXPECT_TRUE(printed(QStringLiteral(">")).endsLine);
    expectAt(printed(QStringLiteral("-"), 0), X0, Y0 - 0.25 - 0.019 * SH);
    expectAt(printed(QStringLiteral("-"), 3), X0, Y0 - 1 - 0.019 * SH);
    // The y label is placed just right of its tick mark, so its position depends on the measured
    // width of "-".
    const float dash = surface.textWidth(QStringLiteral("-"));
    expectAt(printed(QStringLiteral(" 1 ")), X0 + dash - 0.1 * SW, Y0 - 1 - 0.019 * SH);
    expectAt(printed(QStringLiteral("^")), X0 - 0.006 * SW, 0.05 * SH - 0.007 * SH);
}

// XMin = -1, XMax = 2: SW = 4.8 and the y axis moves right to X0 = 0.72 + 1 = 1.72.
TEST_F(DrawGraphTest, ANegativeXMinMovesTheYAxisAndIsLabelled)
{
    // X0 is 0.15 times 4.8 (0.72) plus 1, because XMin is -1.
    setRange(2, -1, 1, 0);
    draw();
    const double SW = 4.8, SH = 1.2, X0 = 1.72, Y0 = 1.14;
    const auto axes = linesIn(paletteColor(0));
    ASSERT_EQ(axes.size(), 13u);
    expectLine(axes[0], 0.36, Y0, 0.72, Y0);
    expectLine(axes[1], 0.72, Y0, X0 + 0.5, Y0);
    expectLine(axes[7], X0, 0.98 * SH, X0, Y0);

    // With XMin non-zero, a mark at the left end of the x axis stands for XMin, and its label
    // follows after the mark's width.
    const RecordedText glyph = printed(QStringLiteral("\u201E"));
    expectAt(glyph, 0.72, Y0 - 0.03 * SH);
    EXPECT_FALSE(glyph.endsLine);
    const float glyphWidth = surface.textWidth(QStringLiteral("\u201E"));
    const RecordedText label = printed(QStringLiteral("-1 "));
    expectAt(label, 0.72 + glyphWidth - 0.025 * SW, Y0);
    EXPECT_TRUE(label.endsLine);
}

// XMin = 1 with XMax = 2 keeps X0 at 0.48: the stub runs to X0 + 1 and the first tick segment
// runs back from there.
TEST_F(DrawGraphTest, APositiveXMinKeepsTheAxesAtTheOrigin)
{
    // XMin 1 is not negative, so X0 stays at 0.15 times 3.2.
    setRange(2, 1, 1, 0);
    draw();
    const double SW = 3.2, SH = 1.2, Y0 = 1.14;
    const auto axes = linesIn(paletteColor(0));
    ASSERT_EQ(axes.size(), 13u);
    // The stub ends at X0 + XMin (1.48) instead of X0, and the first tick segment goes back from
    // there to 0.98.
    expectLine(axes[0], 0.24, Y0, 1.48, Y0);
    expectLine(axes[1], 1.48, Y0, 0.98, Y0);
    expectLine(axes[7], 0.48, 0.98 * SH, 0.48, Y0);
    expectAt(printed(QStringLiteral("\u201E")), 1.48, Y0 - 0.03 * SH);
    const float glyphWidth = surface.textWidth(QStringLiteral("\u201E"));
    expectAt(printed(QStringLiteral(" 1 ")), 1.48 + glyphWidth - 0.025 * SW, Y0);
}

// YMin = -1: SH = 2.4 and the x axis rises to the height of y = 0, Y0 = 2.28 - 1 = 1.28.
TEST_F(DrawGraphTest, ANegativeYMinRaisesTheXAxisAndIsLabelled)
{
    // SH = 1.2 times 2 = 2.4, and Y0 = 0.95 times 2.4 plus YMin = 1.28, so the x axis sits at y =
    // 0 with the y axis running 1 below it.
    setRange(2, 0, 1, -1);
    draw();
    const double SW = 3.2, SH = 2.4, X0 = 0.48, Y0 = 1.28;
    const auto axes = linesIn(paletteColor(0));
    ASSERT_EQ(axes.size(), 13u);
    expectLine(axes[0], 0.24, Y0, 0.48, Y0);
    expectLine(axes[7], X0, 0.98 * SH, X0, Y0 + 1);
    expectLine(axes[8], X0, Y0 + 1, X0, Y0 - 0.25);
    // The YMin mark at the foot of the y axis is "--", and the "-1 " label is placed after its
    // measured width.
    const RecordedText tick = printed(QStringLiteral("--"));
    expectAt(tick, X0, Y0 + 1 - 0.019 * SH);
    const float tickWidth = surface.textWidth(QStringLiteral("--"));
    expectAt(printed(QStringLiteral("-1 ")), X0 + tickWidth - 0.1 * SW, Y0 + 1 - 0.019 * SH);
}

TEST_F(DrawGraphTest, AnEmptyTitlePrintsNothingVisible)
{
    // A cleared title is still printed, as an empty text.
    setRange(2, 0, 1, 0);
    graph.GraphTitle.clear();
    draw();
    // Printing an empty title is no error.
    EXPECT_EQ(surface.printedTexts().front(), QString());
    EXPECT_EQ(graph.GraphError, 0);
}

// A range DrawGraph must reject. The four floats are in setRange order.
struct FailureCase
{
    const char *name;
    float xMax, xMin, yMax, yMin;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const FailureCase &row, std::ostream *out)
{
    *out << row.name;
}

// Joins the drawing fixture with the FailureCase rows.
class DrawGraphFailure : public DrawGraphTest, public testing::WithParamInterface<FailureCase>
{
};

// A rejected range produces one message and no lines, and leaves the rows and the property dialog
// as they were before the call.
TEST_P(DrawGraphFailure, IsReportedAndLeavesRowsAndDialog)
{
    const FailureCase &row = GetParam();
    setRange(row.xMax, row.xMin, row.yMax, row.yMin);
    addLine(1, QStringLiteral("A"), {{0, 0}, {1, 1}});
    // Known values in every row, so the test can check that a failed draw writes none of them.
    graph.RowName.fill(QStringLiteral("earlier"));
    graph.RowLabelEnabled.fill(0);
    // Unlike a successful draw, which unloads the dialog, a failed draw keeps it.
    auto *dialog = new QDialog;
    graph.propertyForm = dialog;
    QPointer<QDialog> watch(dialog);

    draw();

    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0],
              (RecordedMessage {QStringLiteral("Draw failed! Please check your data file!"),
                                QStringLiteral("Drawing Graph"), MessageIcon::Exclamation}));
    EXPECT_EQ(graph.GraphError, 1);
    EXPECT_TRUE(surface.lines().empty());
    EXPECT_EQ(graph.RowName[0], QStringLiteral("earlier"));
    EXPECT_EQ(graph.RowLabelEnabled[0], 0);
    EXPECT_EQ(graph.propertyForm.data(), dialog);
    // Runs any deferred deletion, so a dialog scheduled for deletion would be gone before the next
    // check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(watch.isNull());
    // The dialog survived, so the test must delete it itself.
    delete dialog;
}

// Zero x range, zero y range, equal negative y limits, and a range of 6e38, which is larger than
// FLT_MAX and so overflows the float scale.
INSTANTIATE_TEST_SUITE_P(
    Ranges, DrawGraphFailure,
    testing::Values(FailureCase {"ZeroXRange", 0, 0, 1, 0}, FailureCase {"ZeroYRange", 2, 0, 0, 0},
                    FailureCase {"ZeroYRangeWithEqualNegatives", 2, 0, -1, -1},
                    FailureCase {"ScaleBeyondSinglePrecision", 3e38f, -3e38f, 1, 0}),
    [](const testing::TestParamInfo<FailureCase> &info) { return std::string(info.param.name); });

// The lines of a graph with three lines after start-up: X0 = 0.48 and Y0 = 1.14 as above.
class ThreeLines : public DrawGraphTest
{
protected:
    // Slots 1 to 3 hold the three lines, which appear in legend slots 0 to 2.
    void SetUp() override
    {
        DrawGraphTest::SetUp();
        setRange(2, 0, 1, 0);
        addLine(1, QStringLiteral("Group 1"), {{0, 0}, {1, 0.5f}, {2, 1}});
        addLine(2, QStringLiteral("Group 2"), {{0, 1}, {2, 0}});
        addLine(3, QStringLiteral("Group 3"), {{0.5f, 0.5f}, {1.5f, 0.5f}});
        graph.RowName.fill(QStringLiteral("earlier"));
    }

    // The same scale and origin as AxesOfARangeFromZero.
    static constexpr double SW = 3.2, SH = 1.2, X0 = 0.48, Y0 = 1.14;
};

// Slot k of the legend shows line k + 1 in its default colour: blue, green and cyan for the first
// three.
TEST_F(ThreeLines, AreDrawnInTheDefaultColoursWithTheirLegend)
{
    draw();
    // The default colours of legend slots 0 to 2.
    const QColor colors[3] = {QColor(0, 0, 255), QColor(0, 255, 0), QColor(0, 255, 255)};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const auto lines = linesIn(colors[k]);
        const int i = k + 1;
        const int count = graph.PointCount[i];
        // The first segment, the continued ones from point 2 on, and the legend sample.
        ASSERT_EQ(lines.size(), std::size_t(1 + (count - 1) + 1));
        // The first segment joins points 1 and 2. Each continued segment then repeats from point 2
        // to the count, so point 2 is drawn again as a zero-length continuation.
        expectLine(lines[0], X0 + graph.PointX[i][1], Y0 - graph.PointY[i][1],
                   X0 + graph.PointX[i][2], Y0 - graph.PointY[i][2]);
        EXPECT_FALSE(lines[0].continued);
        for (int j = 2; j <= count; ++j) {
            EXPECT_TRUE(lines[j - 1].continued);
            EXPECT_NEAR(lines[j - 1].x2, X0 + graph.PointX[i][j], near);
            EXPECT_NEAR(lines[j - 1].y2, Y0 - graph.PointY[i][j], near);
        }
        // The legend sample is a short line from 0.82 SW to 0.9 SW, 0.16 SH lower for each slot.
        expectLine(lines.back(), 0.82 * SW, (0.12 + 0.16 * k) * SH, 0.9 * SW,
                   (0.12 + 0.16 * k) * SH);
        for (const RecordedLine &line : lines) {
            EXPECT_EQ(line.penWidth, 1);
            EXPECT_EQ(line.dashStyle, 0);
        }

        // The name is printed 0.08 SH above its sample, in regular 12-point Times New Roman.
        const RecordedText name = printed(graph.LineName[i]);
        expectAt(name, 0.82 * SW, (0.04 + 0.16 * k) * SH);
        EXPECT_TRUE(name.endsLine);
        EXPECT_EQ(name.fontName, QStringLiteral("Times New Roman"));
        EXPECT_EQ(name.fontSize, 12);
        EXPECT_FALSE(name.bold);

        EXPECT_TRUE(shown(TextColor[k]));
        EXPECT_EQ(TextColor[k]->palette().color(QPalette::Base), colors[k]);
        EXPECT_TRUE(shown(LineNamLabel[k]));
        EXPECT_EQ(LineNamLabel[k]->text(), graph.LineName[i]);
    }
    // The rows list the present lines in order; unused slots get empty names and zeroed flags,
    // replacing the "earlier" values.
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        const qint16 present = k < 3 ? 1 : 0;
        EXPECT_EQ(graph.RowName[k], k < 3 ? graph.LineName[k + 1] : QString());
        EXPECT_EQ(graph.RowLabelEnabled[k], present);
        EXPECT_EQ(graph.RowColorShown[k], present);
        EXPECT_EQ(graph.RowThickShown[k], present);
        EXPECT_EQ(graph.RowStyleShown[k], present);
        EXPECT_EQ(graph.RowVisibleShown[k], present);
        if (k >= 3) {
            EXPECT_FALSE(shown(TextColor[k]));
            EXPECT_FALSE(shown(LineNamLabel[k]));
        }
    }
    EXPECT_EQ(surface.fontName(), fontName);
    EXPECT_EQ(surface.fontSize(), fontSize);
    EXPECT_EQ(graph.GraphError, 0);
    EXPECT_TRUE(prompts.messages.empty());
}

// A pair of line settings that each hide a line.
struct HiddenCase
{
    const char *name;
    qint16 thickness;
    qint16 visible;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const HiddenCase &row, std::ostream *out)
{
    *out << row.name;
}

class HiddenLine : public ThreeLines, public testing::WithParamInterface<HiddenCase>
{
};

// Hiding slot 1 removes its lines and legend entry, but not its row. Group 3 still prints at slot
// 2's height (0.04 + 0.32 = 0.36 SH), so the slots do not close up.
TEST_P(HiddenLine, KeepsItsLegendPlaceEmptyAndItsRow)
{
    // LineThickness and LineVisible are indexed by legend slot, so index 1 is Group 2.
    graph.LineThickness[1] = GetParam().thickness;
    graph.LineVisible[1] = GetParam().visible;
    draw();
    EXPECT_TRUE(linesIn(QColor(0, 255, 0)).empty());
    const std::vector<QString> printedTexts = surface.printedTexts();
    EXPECT_EQ(std::count(printedTexts.begin(), printedTexts.end(), QStringLiteral("Group 2")), 0);
    expectAt(printed(QStringLiteral("Group 3")), 0.82 * SW, 0.36 * SH);
    EXPECT_FALSE(shown(TextColor[1]));
    EXPECT_FALSE(shown(LineNamLabel[1]));
    EXPECT_TRUE(shown(TextColor[2]));
    EXPECT_EQ(graph.RowName[1], QStringLiteral("Group 2"));
    EXPECT_EQ(graph.RowLabelEnabled[1], 1);
    EXPECT_EQ(graph.RowVisibleShown[1], 1);
}

// LineVisible 1 hides the line even at thickness 1; thickness 0 hides it even when LineVisible is
// 0.
INSTANTIATE_TEST_SUITE_P(Settings, HiddenLine,
                         testing::Values(HiddenCase {"NotVisible", 1, 1},
                                         HiddenCase {"ThicknessZero", 0, 0}),
                         [](const testing::TestParamInfo<HiddenCase> &info) {
                             return std::string(info.param.name);
                         });

// Slot 0 gets dash style 2, width 3 and colour 4, and slot 2 gets style 1 and width 2; the pen set
// for the last line stays on the surface after drawing.
TEST_F(ThreeLines, UseTheirSlotsPenAndLeaveTheLastOneSet)
{
    graph.LineStyle[0] = 2;
    graph.LineThickness[0] = 3;
    graph.LineColor[0] = 4;
    graph.LineStyle[2] = 1;
    graph.LineThickness[2] = 2;
    draw();
    // Every line of slot 0, including its legend sample, uses that slot's pen.
    for (const RecordedLine &line : linesIn(paletteColor(4))) {
        EXPECT_EQ(line.penWidth, 3);
        EXPECT_EQ(line.dashStyle, 2);
    }
    // Three points give one segment, two continued segments and one legend sample.
    EXPECT_EQ(linesIn(paletteColor(4)).size(), 4u);
    EXPECT_EQ(TextColor[0]->palette().color(QPalette::Base), paletteColor(4));
    // The last pen width set belongs to slot 2, the last line drawn, because DrawGraph does not
    // reset the pen afterwards.
    const SurfaceCall *lastPen = nullptr;
    for (const SurfaceCall &call : surface.calls) {
        if (call.op == Op::PenWidth)
            lastPen = &call;
    }
    ASSERT_NE(lastPen, nullptr);
    EXPECT_EQ(lastPen->value, 2);

    // The next drawing starts its axes with a solid, thin pen again.
    surface.forget();
    // A second draw on the same surface, which still has width 2 from the first, must reset the
    // pen for the axes.
    draw();
    for (const RecordedLine &line : linesIn(paletteColor(0))) {
        EXPECT_EQ(line.penWidth, 1);
        EXPECT_EQ(line.dashStyle, 0);
    }
}

// A successful draw clears propertyForm and deletes the property dialog.
TEST_F(ThreeLines, UnloadTheGraphPropertyDialog)
{
    auto *dialog = new QDialog;
    graph.propertyForm = dialog;
    QPointer<QDialog> watch(dialog);
    draw();
    // The pointer is cleared at once, but the dialog itself is deleted later.
    EXPECT_TRUE(graph.propertyForm.isNull());
    // Deletion is deferred: the QPointer only becomes null once the posted DeferredDelete events
    // have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

// A line with one point reaches to the origin, since its second point is (0, 0); a line with
// none is a dot at the origin; a line of 100 points is 99 segments and the empty one at point 2.
TEST_F(DrawGraphTest, LinesOfOneNoneAndAHundredPoints)
{
    // Slot 1 has one point, slot 2 none, and slot 3 a hundred points spaced 0.02 apart at y = 0.5.
    setRange(2, 0, 1, 0);
    addLine(1, QStringLiteral("One"), {{1, 0.5f}});
    addLine(2, QStringLiteral("None"), {});
    std::vector<std::pair<float, float>> hundred;
    for (int j = 1; j <= 100; ++j)
        hundred.push_back({j / 50.0f, 0.5f});
    addLine(3, QStringLiteral("Hundred"), hundred);
    draw();
    const double X0 = 0.48, Y0 = 1.14;

    const auto one = linesIn(QColor(0, 0, 255));
    ASSERT_EQ(one.size(), 2u);
    // The second point was never set, so it is (0, 0) and the first segment runs back to the
    // origin.
    expectLine(one[0], X0 + 1, Y0 - 0.5, X0, Y0);
    const auto none = linesIn(QColor(0, 255, 0));
    ASSERT_EQ(none.size(), 2u);
    // With a count of 0, both ends are the unset point 2, so the segment collapses to a dot at the
    // origin.
    expectLine(none[0], X0, Y0, X0, Y0);
    const auto full = linesIn(QColor(0, 255, 255));
    // 1 + 99 continued segments + 1 legend sample; full[1] is the zero-length repeat at point 2, x
    // = 0.04.
    ASSERT_EQ(full.size(), 101u);
    expectLine(full[1], X0 + 0.04, Y0 - 0.5, X0 + 0.04, Y0 - 0.5);
    expectLine(full[99], X0 + 1.98, Y0 - 0.5, X0 + 2, Y0 - 0.5);
}

// A slot with an empty name draws nothing and leaves its row disabled, even though it has points.
TEST_F(DrawGraphTest, AnEmptyNameIsNoLineEvenWithPoints)
{
    setRange(2, 0, 1, 0);
    addLine(1, QString(), {{1, 1}, {2, 1}});
    addLine(2, QStringLiteral("B"), {{1, 1}, {2, 1}});
    draw();
    // Slot 2 still draws normally: two points give two segments plus its sample.
    EXPECT_TRUE(linesIn(QColor(0, 0, 255)).empty());
    EXPECT_EQ(linesIn(QColor(0, 255, 0)).size(), 3u);
    EXPECT_EQ(graph.RowLabelEnabled[0], 0);
    EXPECT_EQ(graph.RowLabelEnabled[1], 1);
}

// A point far beyond the range overflows its coordinate: the lines drawn before it and the
// rows of the slots already passed stay, the rest keep their earlier values.
TEST_F(DrawGraphTest, APointBeyondSinglePrecisionStopsTheDrawing)
{
    // An x range of 1e32 is still a valid scale, so only the FLT_MAX point can overflow.
    setRange(1e32f, 0, 1, 0);
    addLine(1, QStringLiteral("A"), {{0, 0}, {1, 1}});
    addLine(2, QStringLiteral("B"), {{0, 0}, {FLT_MAX, 1}});
    addLine(3, QStringLiteral("C"), {{0, 0}, {1, 1}});
    graph.RowName.fill(QStringLiteral("earlier"));
    auto *dialog = new QDialog;
    graph.propertyForm = dialog;

    // Line A is drawn before line B, so the check for failure has to happen while the lines are
    // being drawn.
    draw();

    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text,
              QStringLiteral("Draw failed! Please check your data file!"));
    EXPECT_EQ(graph.GraphError, 1);
    // Line A keeps all three of its lines, including its legend sample, because they were drawn
    // before B.
    EXPECT_EQ(linesIn(QColor(0, 0, 255)).size(), 3u);
    EXPECT_TRUE(linesIn(QColor(0, 255, 0)).empty());
    EXPECT_EQ(graph.RowName[0], QStringLiteral("A"));
    EXPECT_EQ(graph.RowName[1], QStringLiteral("B"));
    // Rows up to B were filled before the failure; C's row keeps its earlier value.
    EXPECT_EQ(graph.RowName[2], QStringLiteral("earlier"));
    EXPECT_EQ(graph.propertyForm.data(), dialog);
    delete dialog;
}

// A few pixels of the real picture: 640 by 400 pixels for SW = 3.2 and SH = 1.2.
TEST_F(ThreeLines, LookRightOnThePicture)
{
    // The surface maps SW by SH onto 640 by 400 pixels: 200 pixels per unit across and about 333
    // down.
    draw();
    const QImage image = surface.ownSurface()->image();
    ASSERT_EQ(image.size(), QSize(640, 400));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0, 128, 128));
    EXPECT_EQ(image.pixelColor(630, 395), QColor(0, 128, 128));
    EXPECT_TRUE(surface.ownSurface()->hasGraph());

    // Accepts the colour one pixel above or below, to allow for rounding when coordinates are
    // turned into pixels.
    auto colourNear = [&image](int x, int y, const QColor &color) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (image.pixelColor(x, y + dy) == color)
                return true;
        }
        return false;
    };
    // Group 3 runs level at y = 0.5 from x = 0.5 to 1.5: surface y (1.14 - 0.5) / 1.2 * 400.
    EXPECT_TRUE(
        colourNear(int((X0 + 1) / SW * 640), int((Y0 - 0.5) / SH * 400), QColor(0, 255, 255)));
    // The x axis, black, between two ticks.
    EXPECT_TRUE(colourNear(int((X0 + 0.75) / SW * 640), int(Y0 / SH * 400), QColor(0, 0, 0)));
    // The legend sample of Group 2 in the column right of the data.
    EXPECT_TRUE(colourNear(int(0.86 * 640), int(0.28 * 400), QColor(0, 255, 0)));
}

} // namespace
