/*
 * Draws a graph in user coordinates taken from its ranges. setScale fixes the scale and the data
 * origin's place. drawAxes prints ticks and labels, and drawLines draws each named line with its
 * legend entry and window swatch. Every coordinate passes through single, whose DrawFailure
 * DrawGraph catches to report once and mark the graph. Ticks print at the surface's current point
 * where the last line ended, and fonts changed for the title and legend are restored.
 */
#include "drawgraph.h"

#include "drawingsurface.h"
#include "form1controls.h"
#include "graphstate.h"
#include "numbertext.h"
#include "palette.h"
#include "prompts.h"
#include "setdisplaydefaults.h"
#include "singleprecision.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

using PrintEnd = DrawingSurface::PrintEnd;

// Thrown by any step that cannot be drawn; DrawGraph catches it and reports the failure.
struct DrawFailure
{
};

// A value toSingle refuses never reaches the surface: it aborts the whole drawing through
// DrawFailure.
float single(double value)
{
    float result = 0;
    if (!toSingle(value, result))
        throw DrawFailure();
    return result;
}

// The surface's operations with the arithmetic done in double precision and every coordinate
// handed over as a single-precision float.
class Plotter
{
public:
    explicit Plotter(DrawingSurface &surface)
        : m_surface(surface)
    {
    }

    void line(double x1, double y1, double x2, double y2, const QColor &color)
    {
        m_surface.line(single(x1), single(y1), single(x2), single(y2), color);
    }
    void lineTo(double x2, double y2, const QColor &color)
    {
        m_surface.lineTo(single(x2), single(y2), color);
    }
    void moveTo(double x, double y)
    {
        m_surface.setCurrentX(single(x));
        m_surface.setCurrentY(single(y));
    }
    void setX(double x) { m_surface.setCurrentX(single(x)); }
    // Surface y grows downward, since data y is drawn at Y0 - y, so up subtracts from the current
    // y.
    void up(double distance) { m_surface.setCurrentY(single(m_surface.currentY() - distance)); }
    void down(double distance) { m_surface.setCurrentY(single(m_surface.currentY() + distance)); }
    void left(double distance) { m_surface.setCurrentX(single(m_surface.currentX() - distance)); }
    void print(const QString &text, PrintEnd end) { m_surface.print(text, end); }
    void printNumber(float value, PrintEnd end) { m_surface.print(printedNumber(value), end); }

private:
    DrawingSurface &m_surface;
};

const QString &timesNewRoman()
{
    static const QString name = QStringLiteral("Times New Roman");
    return name;
}

// All columns of dialog row k are marked present (1) or absent (0) together, along with the row's
// name.
void setRowFlags(GraphState &graph, int k, qint16 present, const QString &name)
{
    graph.RowLabelEnabled[k] = present;
    graph.RowColorShown[k] = present;
    graph.RowStyleShown[k] = present;
    graph.RowVisibleShown[k] = present;
    graph.RowThickShown[k] = present;
    graph.RowName[k] = name;
}

// All three palette groups get the color so the swatch keeps it when the window is inactive or the
// box is disabled.
void setSwatchColor(QLineEdit &swatch, const QColor &color)
{
    QPalette colors = swatch.palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        colors.setColor(group, QPalette::Base, color);
    swatch.setPalette(colors);
}

// SW and SH are the scale read back from the surface; a data point (x, y) is drawn at (X0 + x, Y0
// - y).
struct Frame
{
    double SW;
    double SH;
    double X0;
    double Y0;
};

// The user scale of the graph: the x range takes 1/1.6 of the width and the y range 1/1.2 of
// the height, with the data origin (or a negative minimum) 15 % from the left edge and 5 % from
// the bottom edge.
Frame setScale(const GraphState &graph, DrawingSurface &surface)
{
    const double xMax = graph.XMax;
    const double xMin = graph.XMin;
    const double yMax = graph.YMax;
    const double yMin = graph.YMin;
    // Example: XMin -2 and XMax 10 give width 19.2 and X0 = 2.88 + 2 = 4.88, so x = -2 lands at
    // 2.88, 15 % in; XMin 0 gives width 16 and X0 2.4.
    const double width = xMin < 0 ? 1.6 * (xMax - xMin) : 1.6 * xMax;
    const double height = yMin < 0 ? 1.2 * (yMax - yMin) : 1.2 * yMax;
    if (!surface.setScaleWidth(single(width)) || !surface.setScaleHeight(single(height)))
        throw DrawFailure();

    Frame frame {};
    frame.SW = surface.scaleWidth();
    frame.SH = surface.scaleHeight();
    frame.X0 = xMin <= 0 ? 0.15 * frame.SW - xMin : 0.15 * frame.SW;
    // A positive minimum leaves the origin at 15 % and 5 %; a minimum at or below zero shifts it
    // so the minimum lands there (YMin -1, YMax 1: Y0 = 2.28 - 1 = 1.28).
    frame.Y0 = yMin <= 0 ? 0.95 * frame.SH + yMin : 0.95 * frame.SH;
    return frame;
}

// Ticks and arrow heads are characters printed next to the axis lines.
void drawAxes(const GraphState &graph, const Frame &f, DrawingSurface &surface, Plotter &plot)
{
    const QColor black = paletteColor(0);
    const double xMax = graph.XMax;
    const double xMin = graph.XMin;
    const double yMax = graph.YMax;
    const double yMin = graph.YMin;
    const QString xTick = QStringLiteral("I");
    const QString yTick = QStringLiteral("-");

    // The x axis starts at half the left margin, 0.075 of the width, and runs to the minimum's
    // point.
    plot.line(0.075 * f.SW, f.Y0, f.X0 + xMin, f.Y0, black);
    if (graph.XMin != 0) {
        // The tick of a minimum is character 132 of the 8-bit code page, the low double
        // quotation mark, which stands like a short double tick on the axis.
        plot.up(0.03 * f.SH);
        plot.print(QStringLiteral("\u201E"), PrintEnd::Continue);
        plot.down(0.03 * f.SH);
        plot.left(0.025 * f.SW);
        plot.printNumber(graph.XMin, PrintEnd::NewLine);
    }
    // Ticks sit at quarters of XMax from the data origin, not of the XMin to XMax range; each
    // prints where the preceding line ended, raised 0.03 of the height.
    plot.line(f.X0 + xMin, f.Y0, f.X0 + xMax / 4, f.Y0, black);
    plot.up(0.03 * f.SH);
    plot.print(xTick, PrintEnd::Continue);
    plot.line(f.X0 + xMax / 4, f.Y0, f.X0 + xMax / 2, f.Y0, black);
    plot.up(0.03 * f.SH);
    plot.print(xTick, PrintEnd::Continue);
    plot.line(f.X0 + xMax / 2, f.Y0, f.X0 + 3 * xMax / 4, f.Y0, black);
    plot.up(0.03 * f.SH);
    plot.print(xTick, PrintEnd::Continue);
    plot.line(f.X0 + 3 * xMax / 4, f.Y0, f.X0 + xMax, f.Y0, black);
    // The XMax label starts 0.01 of the width left of the axis end, and x is restored so the tick
    // lands on the axis point.
    const double tickX = surface.currentX();
    plot.setX(tickX - 0.01 * f.SW);
    plot.printNumber(graph.XMax, PrintEnd::Continue);
    plot.setX(tickX);
    plot.up(0.03 * f.SH);
    plot.print(xTick, PrintEnd::Continue);
    plot.line(f.X0 + xMax, f.Y0, f.X0 + 5 * xMax / 4, f.Y0, black);
    plot.up(0.03 * f.SH);
    plot.print(xTick, PrintEnd::Continue);
    // The axis runs past 5/4 of XMax to 5.1/4, where '>' is printed as its arrow head.
    plot.line(f.X0 + 5 * xMax / 4, f.Y0, f.X0 + 5.1 * xMax / 4, f.Y0, black);
    plot.up(0.023 * f.SH);
    plot.left(0.005 * f.SW);
    plot.print(QStringLiteral(">"), PrintEnd::NewLine);

    // The y axis starts at 0.98 of the height, near the bottom edge, and ends at 0.05 under a '^';
    // its labels print 0.1 of the width left of it.
    plot.line(f.X0, 0.98 * f.SH, f.X0, f.Y0 - yMin, black);
    if (graph.YMin != 0) {
        plot.up(0.019 * f.SH);
        plot.print(QStringLiteral("--"), PrintEnd::Continue);
        plot.left(0.1 * f.SW);
        plot.printNumber(graph.YMin, PrintEnd::Continue);
    }
    plot.line(f.X0, f.Y0 - yMin, f.X0, f.Y0 - yMax / 4, black);
    plot.up(0.019 * f.SH);
    plot.print(yTick, PrintEnd::Continue);
    plot.line(f.X0, f.Y0 - yMax / 4, f.X0, f.Y0 - yMax / 2, black);
    plot.up(0.019 * f.SH);
    plot.print(yTick, PrintEnd::Continue);
    plot.line(f.X0, f.Y0 - yMax / 2, f.X0, f.Y0 - 3 * yMax / 4, black);
    plot.up(0.019 * f.SH);
    plot.print(yTick, PrintEnd::Continue);
    plot.line(f.X0, f.Y0 - 3 * yMax / 4, f.X0, f.Y0 - yMax, black);
    plot.up(0.019 * f.SH);
    plot.print(yTick, PrintEnd::Continue);
    plot.left(0.1 * f.SW);
    plot.printNumber(graph.YMax, PrintEnd::Continue);
    plot.line(f.X0, f.Y0 - yMax, f.X0, 0.05 * f.SH, black);
    plot.left(0.006 * f.SW);
    plot.up(0.007 * f.SH);
    plot.print(QStringLiteral("^"), PrintEnd::NewLine);
}

// The lines with their legend entries. A slot whose line is missing or hidden leaves its place
// in the legend column empty.
void drawLines(GraphState &graph, const Frame &f, DrawingSurface &surface, Plotter &plot,
               const std::array<QLineEdit *, 6> &TextColor,
               const std::array<QLabel *, 6> &LineNamLabel, const QString &fontName, float fontSize)
{
    // Point arrays and LineName are indexed by i from 1; style fields, row flags and widgets by k
    // = i - 1.
    for (int i = 1; i <= GraphState::Lines; ++i) {
        const int k = i - 1;
        const QString &name = graph.LineName[i];
        if (name.isEmpty()) {
            setRowFlags(graph, k, 0, QString());
            TextColor[k]->hide();
            LineNamLabel[k]->hide();
            continue;
        }
        setRowFlags(graph, k, 1, name);
        // A named line keeps its dialog row, but a thickness of 0 or a nonzero LineVisible drops
        // its drawing, legend entry and swatch.
        if (graph.LineThickness[k] == 0 || graph.LineVisible[k] != 0) {
            TextColor[k]->hide();
            LineNamLabel[k]->hide();
            continue;
        }

        const QColor color = paletteColor(graph.LineColor[k]);
        setSwatchColor(*TextColor[k], color);
        TextColor[k]->show();
        LineNamLabel[k]->show();
        LineNamLabel[k]->setText(name);

        if (!surface.setDashStyle(graph.LineStyle[k])
            || !surface.setPenWidth(graph.LineThickness[k]))
            throw DrawFailure();
        const auto &x = graph.PointX[i];
        const auto &y = graph.PointY[i];
        // The first segment joins points 1 and 2 whatever the count, so a line of one point
        // reaches to the origin and a line of none is a dot there.
        plot.line(f.X0 + x[1], f.Y0 - y[1], f.X0 + x[2], f.Y0 - y[2], color);
        // Capping at MaxPoints keeps a larger PointCount inside the arrays; a count below 2 adds
        // no segments.
        const int count = std::min<int>(graph.PointCount[i], GraphState::MaxPoints);
        for (int j = 2; j <= count; ++j)
            plot.lineTo(f.X0 + x[j], f.Y0 - y[j], color);

        surface.setFontName(timesNewRoman());
        surface.setFontSize(12);
        // Entry k takes a band of 0.16 of the height, with the name at 0.04 + 0.16k and its sample
        // line at 0.12 + 0.16k; k = 2 gives 0.36 and 0.44.
        plot.moveTo(0.82 * f.SW, (0.04 + 0.16 * k) * f.SH);
        plot.print(name, PrintEnd::NewLine);
        plot.moveTo(0.82 * f.SW, (0.12 + 0.16 * k) * f.SH);
        plot.lineTo(0.9 * f.SW, surface.currentY(), color);
        surface.setFontName(fontName);
        surface.setFontSize(fontSize);
    }
}

} // namespace

void DrawGraph(GraphState &graph, DrawingSurface &surface,
               const std::array<QLineEdit *, 6> &TextColor,
               const std::array<QLabel *, 6> &LineNamLabel, Prompts &prompts)
{
    // The caller's font is read after clear and put back after the title and after each legend
    // entry.
    surface.clear();
    const QString fontName = surface.fontName();
    const float fontSize = surface.fontSize();
    try {
        const Frame frame = setScale(graph, surface);
        surface.setBackgroundColor(paletteColor(graph.BackgroundColorIndex));
        surface.setDashStyle(DrawingSurface::Solid);
        surface.setPenWidth(1);
        Plotter plot(surface);

        surface.setFontName(timesNewRoman());
        surface.setFontBold(true);
        surface.setFontSize(12);
        plot.moveTo(0.4 * frame.SW, 0.045 * frame.SH);
        plot.print(graph.GraphTitle, PrintEnd::NewLine);
        surface.setFontSize(fontSize);
        surface.setFontBold(false);
        surface.setFontName(fontName);

        drawAxes(graph, frame, surface, plot);
        drawLines(graph, frame, surface, plot, TextColor, LineNamLabel, fontName, fontSize);
    } catch (const DrawFailure &) {
        prompts.message(QStringLiteral("Draw failed! Please check your data file!"),
                        QStringLiteral("Drawing Graph"), MessageIcon::Exclamation);
        // drawingFailed marks this GraphError as the drawing's, so only a later successful drawing
        // clears it, never a reader's error.
        graph.GraphError = 1;
        graph.drawingFailed = true;
        return;
    }
    // A graph that was read and has now been drawn: neither the last read nor the last
    // drawing failed any more.
    if (graph.drawingFailed)
        graph.GraphError = 0;
    graph.drawingFailed = false;
    unloadPropertyForm(graph);
}

void DrawGraph(GraphState &graph, Form1Controls &controls, Prompts &prompts)
{
    DrawGraph(graph, *controls.surface, controls.TextColor, controls.LineNamLabel, prompts);
}
