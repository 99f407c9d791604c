// Time to read a full graph data file (6 lines of 100 points), to draw it on the graph surface,
// to save the picture as a bitmap and to export it as PNG, SVG and PDF, each the median of many
// repetitions. Drawing should take well under one screen refresh (16.7 ms at 60 Hz); each
// export should be at least 10 times faster than gnuplot writing the same lines to PNG and SVG
// in one run, which is measured beside it when gnuplot is installed.
//
//   build/release/bench/bench_graph [rounds] [--picture file.png]
//
// Runs headless when no display is set; QT_SCALE_FACTOR=2 measures a high-density screen.

#include "drawgraph.h"
#include "fonts.h"
#include "graphstate.h"
#include "graphsurface.h"
#include "picturefile.h"
#include "prompts.h"
#include "readgraphfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Counts the messages instead of showing them: a message means the benchmark went wrong.
class SilentPrompts : public Prompts
{
public:
    int messages = 0;

    QString input(const QString &, const QString &, const QString &) override { return {}; }
    void showModal(QDialog &) override { }

protected:
    void showMessage(const QString &text, const QString &, MessageIcon) override
    {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(text));
    }
};

QByteArray fullGraphFile()
{
    QByteArray text = "Graph\n5, 0, 1.2, 0\n";
    for (int line = 1; line <= GraphState::Lines; ++line) {
        text += "\"Group " + QByteArray::number(line) + "\"\n100\n";
        for (int j = 0; j < GraphState::MaxPoints; ++j) {
            const double x = 5.0 * j / 99;
            const double y = 0.5 + 0.45 * std::sin(x * line * 0.7) * std::exp(-0.1 * x);
            text += QByteArray::number(x, 'g', 7) + ' ' + QByteArray::number(y, 'g', 7) + '\n';
        }
    }
    return text + "END\n";
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double milliseconds(QElapsedTimer &timer)
{
    return timer.nsecsElapsed() / 1e6;
}

// The same six lines of 100 points as gnuplot's data: one block a line, blocks apart.
QByteArray gnuplotData(const GraphState &graph)
{
    QByteArray data;
    for (int line = 1; line <= GraphState::Lines; ++line) {
        for (int j = 1; j <= graph.PointCount[line]; ++j)
            data += QByteArray::number(graph.PointX[line][j], 'g', 7) + ' '
                + QByteArray::number(graph.PointY[line][j], 'g', 7) + '\n';
        data += "\n\n";
    }
    return data;
}

// Median time of gnuplot drawing the lines into a PNG and an SVG file of the given size in one
// run, from the start of the process to its end; a negative time when it could not run.
double gnuplotMilliseconds(const QString &gnuplot, const QTemporaryDir &folder, QSize size,
                           int rounds)
{
    const QString script
        = QStringLiteral("set title 'Density.bmp'\n"
                         "set xrange [0:5]\nset yrange [0:1.2]\n"
                         "set terminal pngcairo size %1,%2\nset output '%3/gnuplot.png'\n"
                         "plot for [i=0:5] '%3/gnuplot.dat' index i with lines title "
                         "sprintf('Group %d', i+1)\n"
                         "set terminal svg size %1,%2\nset output '%3/gnuplot.svg'\nreplot\n"
                         "set output\n")
              .arg(size.width())
              .arg(size.height())
              .arg(folder.path());
    std::vector<double> times;
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        QProcess process;
        process.start(gnuplot, {});
        process.write(script.toUtf8());
        process.closeWriteChannel();
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            std::fprintf(stderr, "gnuplot failed: %s\n",
                         process.readAllStandardError().constData());
            return -1;
        }
        times.push_back(milliseconds(timer));
    }
    return median(times);
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    setUpFonts();

    int rounds = 200;
    QString picturePath;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--picture") == 0 && i + 1 < argc)
            picturePath = QString::fromLocal8Bit(argv[++i]);
        else
            rounds = std::max(5, atoi(argv[i]));
    }

    QTemporaryDir folder;
    const QString graphPath = folder.filePath(QStringLiteral("Density.dat"));
    const QString bitmapPath = folder.filePath(QStringLiteral("Density.bmp"));
    QFile file(graphPath);
    if (!file.open(QIODevice::WriteOnly) || file.write(fullGraphFile()) < 0) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(graphPath));
        return 1;
    }
    file.close();

    // The graph surface as large as on a 1920 by 1080 screen, and the main window's legend.
    QWidget window;
    GraphSurface surface(&window);
    surface.resize(1419, 722);
    std::array<QLineEdit *, 6> swatches {};
    std::array<QLabel *, 6> names {};
    for (int k = 0; k < 6; ++k) {
        swatches[k] = new QLineEdit(&window);
        names[k] = new QLabel(&window);
    }
    SilentPrompts prompts;
    GraphState graph;
    graph.GraphTitle = QStringLiteral("Density.bmp");

    std::vector<double> reading;
    std::vector<double> drawing;
    std::vector<double> saving;
    std::vector<std::vector<double>> exporting(3);
    const QString exportNames[] = {QStringLiteral("Density.png"), QStringLiteral("Density.svg"),
                                   QStringLiteral("Density.pdf")};
    for (int round = 0; round < rounds; ++round) {
        QElapsedTimer timer;
        timer.start();
        ReadGraphFile(graphPath, graph, prompts);
        reading.push_back(milliseconds(timer));
        timer.restart();
        DrawGraph(graph, surface, swatches, names, prompts);
        drawing.push_back(milliseconds(timer));
        timer.restart();
        const bool saved = surface.image().save(bitmapPath, "BMP");
        saving.push_back(milliseconds(timer));
        bool exported = true;
        for (int format = 0; format < 3; ++format) {
            timer.restart();
            exported = exported
                && writePictureSafely(
                       folder.filePath(exportNames[format]), surface.image(),
                       [&surface](QPainter &painter) { surface.drawVector(painter); })
                    == 0;
            exporting[format].push_back(milliseconds(timer));
        }
        if (!saved || !exported || prompts.messages > 0) {
            std::fprintf(stderr, "The graph could not be read, drawn, saved or exported.\n");
            return 1;
        }
    }
    if (!picturePath.isEmpty())
        surface.screenImage().save(picturePath);

    std::printf("graph of 6 lines of 100 points on %d x %d pixels (pixel ratio %.2g), "
                "median of %d rounds\n",
                surface.image().width(), surface.image().height(),
                surface.screenImage().devicePixelRatio(), rounds);
    std::printf("  read the graph file:  %8.3f ms\n", median(reading));
    std::printf("  draw the graph:       %8.3f ms\n", median(drawing));
    std::printf("  read and draw:        %8.3f ms (aim: well under 16.7 ms)\n",
                median(reading) + median(drawing));
    std::printf("  save as a bitmap:     %8.3f ms\n", median(saving));
    const char *formats[] = {"PNG", "SVG", "PDF"};
    for (int format = 0; format < 3; ++format)
        std::printf("  export as %s:        %8.3f ms\n", formats[format],
                    median(exporting[format]));

    const QString gnuplot = QStandardPaths::findExecutable(QStringLiteral("gnuplot"));
    if (gnuplot.isEmpty()) {
        std::printf("gnuplot is not installed (sudo apt-get install gnuplot-nox): no comparison\n");
        return 0;
    }
    QFile data(folder.filePath(QStringLiteral("gnuplot.dat")));
    if (!data.open(QIODevice::WriteOnly) || data.write(gnuplotData(graph)) < 0) {
        std::fprintf(stderr, "Cannot write the data for gnuplot\n");
        return 1;
    }
    data.close();
    const double theirs
        = gnuplotMilliseconds(gnuplot, folder, surface.image().size(), std::max(5, rounds / 20));
    if (theirs < 0)
        return 1;
    std::printf("gnuplot writing the same lines to PNG and SVG in one run: %8.3f ms\n", theirs);
    for (int format = 0; format < 3; ++format)
        std::printf("  gnuplot / export as %s: %7.1f (aim: at least 10)\n", formats[format],
                    theirs / median(exporting[format]));
    return 0;
}
