// Time to read a full graph data file (6 lines of 100 points), to draw it on the graph surface
// and to save the picture as a bitmap, each the median of many repetitions. Drawing should take
// well under one screen refresh (16.7 ms at 60 Hz).
//
//   build/release/bench/bench_graph [rounds] [--picture file.png]
//
// Runs headless when no display is set; QT_SCALE_FACTOR=2 measures a high-density screen.

#include "drawgraph.h"
#include "fonts.h"
#include "graphstate.h"
#include "graphsurface.h"
#include "prompts.h"
#include "readgraphfile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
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
        if (!saved || prompts.messages > 0) {
            std::fprintf(stderr, "The graph could not be read, drawn or saved.\n");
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
    return 0;
}
