// Time and memory to show a large result file in the text pane, next to the time to read the
// same bytes. Each size runs in a fresh child process so that its peak memory is its own; the
// figures are medians over the rounds. For comparison, the editor's own setPlainText.
//
//   xvfb-run -a build/release/bench/bench_textpane [rounds] [sizes in MB...]

#include "fonts.h"
#include "textfile.h"
#include "textpane.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

namespace {

// Memory figures of this process in MB, from /proc/self/status ("VmHWM" is the peak).
double statusMegabytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon in the key keeps a field from matching a longer field name that begins with the
    // same letters.
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// A result file as the solver writes it: a header and then rows of numbers, about 70 bytes a
// line.
QByteArray resultFile(qint64 bytes)
{
    // Every row is 73 bytes: the row number padded to 8, four numbers padded to 14 each behind two
    // spaces, and the newline.
    QByteArray text = "Result of the independent value case\n  n   value          density"
                      "        cumulative     bid\n";
    text.reserve(bytes + 128);
    for (int row = 1; text.size() < bytes; ++row) {
        const double x = row * 0.001;
        text += QByteArray::number(row).rightJustified(8) + "  "
                + QByteArray::number(x, 'E', 6).rightJustified(14) + "  "
                + QByteArray::number(x * 1.5, 'E', 6).rightJustified(14) + "  "
                + QByteArray::number(1.0 / (1.0 + x), 'E', 6).rightJustified(14) + "  "
                + QByteArray::number(x * 0.75, 'E', 6).rightJustified(14) + '\n';
    }
    // Cut to the exact size, so the last row is usually left partial. For 1 MB the result is
    // exactly 1048576 bytes, which is the count main checks the write against.
    text.truncate(bytes);
    return text;
}

// Processor time of this process: on a busy machine the wall time also counts waiting.
double cpuMilliseconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Adds user and system time: the seconds times 1e3, plus the microseconds divided by 1e3, all
    // in milliseconds.
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// The child prints these fields in this order, and measure and medianOf fill them by aggregate
// initialisation in the same order, so all three must change together.
struct Figures
{
    double readMs = 0;
    double loadMs = 0;
    double loadCpuMs = 0;
    double paintMs = 0;
    double scrollMs = 0;
    double baseMb = 0;
    double peakMb = 0;
};

// The pane as the main window shows it: Times New Roman 12 on a 640 by 600 pixel area.
int runChild(int argc, char *argv[], const QString &path, bool editorBaseline)
{
    QApplication application(argc, argv);
    setUpFonts();
    TextPane pane;
    pane.setFont(QFont(QStringLiteral("Times New Roman"), 12));
    pane.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane.resize(640, 600);
    // Shown and left to handle its events before any timing, so that the first paint measured
    // later is not the window's setup.
    pane.show();
    QApplication::processEvents();

    Figures figures;
    // Resident memory before the file's bytes are read, printed as "before".
    figures.baseMb = statusMegabytes("VmRSS");
    QElapsedTimer timer;
    timer.start();
    {
        // This first read brings the file into the page cache, and its time is the "read" figure.
        // The block frees the bytes before the load is timed.
        const FileBytes file = readFileBytes(path, TextPane::Capacity);
        figures.readMs = timer.nsecsElapsed() / 1e6;
        if (file.error != FileError::None)
            return 2;
    }

    timer.restart();
    const double cpuStart = cpuMilliseconds();
    // Both paths read the file inside the timed span, so "show" compares read, decode and build
    // alike.
    if (editorBaseline) {
        const FileBytes file = readFileBytes(path, TextPane::Capacity);
        pane.setPlainText(decodeText(file.bytes));
    } else if (!pane.loadFile(path, QStringLiteral("Ind.out")).loaded()) {
        return 2;
    }
    figures.loadMs = timer.nsecsElapsed() / 1e6;
    figures.loadCpuMs = cpuMilliseconds() - cpuStart;

    timer.restart();
    // repaint paints at once, unlike update, so the timer spans the whole paint.
    pane.repaint();
    figures.paintMs = timer.nsecsElapsed() / 1e6;

    timer.restart();
    QScrollBar *bar = pane.verticalScrollBar();
    // Scrolls to the end and then to the middle with a paint after each, which makes the pane lay
    // out text far from the top.
    bar->setValue(bar->maximum());
    pane.repaint();
    bar->setValue(bar->maximum() / 2);
    pane.repaint();
    figures.scrollMs = timer.nsecsElapsed() / 1e6;
    // The high-water mark is taken after every step, so it is the peak of the whole child,
    // including the first read's buffer.
    figures.peakMb = statusMegabytes("VmHWM");

    // Seven numbers on one line; measure accepts the output only if it splits into exactly seven.
    std::printf("%.3f %.3f %.3f %.3f %.3f %.1f %.1f\n", figures.readMs, figures.loadMs,
                figures.loadCpuMs, figures.paintMs, figures.scrollMs, figures.baseMb,
                figures.peakMb);
    return 0;
}

bool measure(const QString &program, const QString &path, bool editorBaseline, Figures &figures)
{
    QProcess child;
    // The child's stderr goes straight to this process's stderr, while its stdout is kept for
    // parsing.
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, {editorBaseline ? QStringLiteral("--editor") : QStringLiteral("--pane"),
                          path});
    // 300000 ms is five minutes; a timeout or any non-zero exit counts as a failed run.
    if (!child.waitForFinished(300000) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> values = child.readAllStandardOutput().trimmed().split(' ');
    if (values.size() != 7)
        return false;
    figures = {values[0].toDouble(), values[1].toDouble(), values[2].toDouble(),
               values[3].toDouble(), values[4].toDouble(), values[5].toDouble(),
               values[6].toDouble()};
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    // Taken by value so that sorting leaves the caller's vector alone. With an even count this
    // picks the upper middle value: 4 values give index 2, the third smallest. The vector must not
    // be empty; rounds is at least 1.
    return values[values.size() / 2];
}

Figures medianOf(const std::vector<Figures> &runs)
{
    // Each field gets its own median through a pointer to member, so one printed row may mix
    // figures from different runs.
    auto pick = [&runs](double Figures::*field) {
        std::vector<double> values;
        for (const Figures &run : runs)
            values.push_back(run.*field);
        return median(values);
    };
    return {pick(&Figures::readMs),  pick(&Figures::loadMs),   pick(&Figures::loadCpuMs),
            pick(&Figures::paintMs), pick(&Figures::scrollMs), pick(&Figures::baseMb),
            pick(&Figures::peakMb)};
}

} // namespace

int main(int argc, char *argv[])
{
    // Child mode: the process launched itself with "--pane" or "--editor" and the file's path.
    if (argc > 2 && (qstrcmp(argv[1], "--pane") == 0 || qstrcmp(argv[1], "--editor") == 0))
        return runChild(argc, argv, QString::fromLocal8Bit(argv[2]),
                        qstrcmp(argv[1], "--editor") == 0);

    // atoi gives 0 for text that is not a number, and std::max makes it one round.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    std::vector<int> sizes;
    for (int i = 2; i < argc; ++i)
        sizes.push_back(atoi(argv[i]));
    if (sizes.empty())
        sizes = {1, 10, 50};

    // argv[0] is used to launch this same program again as the child.
    const QString program = QString::fromLocal8Bit(argv[0]);
    QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fprintf(stderr, "No temporary folder.\n");
        return 1;
    }
    std::printf("showing a result file in the text pane, median of %d runs\n", rounds);
    std::printf("  (read: the bytes from the page cache; show: read, decode and build the text,\n"
                "   in wall and processor time; paint: the first paint; total: show and paint;\n"
                "   scroll: to the end and to the middle, a paint each; memory: resident before,\n"
                "   peak after)\n\n");
    std::printf("  %6s  %-20s %8s %8s %8s %8s %8s %8s %9s %9s\n", "size", "how", "read", "show",
                "cpu", "paint", "total", "scroll", "before", "peak");
    for (const int megabytes : sizes) {
        const QString path = folder.filePath(QStringLiteral("Ind%1.out").arg(megabytes));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write(resultFile(qint64(megabytes) << 20)) != qint64(megabytes) << 20) {
            std::fprintf(stderr, "Cannot write %s.\n", qPrintable(path));
            return 1;
        }
        file.close();
        // For each size the pane runs first, then the editor baseline, each for all rounds.
        for (const bool editorBaseline : {false, true}) {
            std::vector<Figures> runs;
            for (int round = 0; round < rounds; ++round) {
                Figures figures;
                if (!measure(program, path, editorBaseline, figures)) {
                    std::fprintf(stderr, "A child process failed; is a display available?\n");
                    return 1;
                }
                runs.push_back(figures);
            }
            const Figures m = medianOf(runs);
            std::printf("  %3d MB  %-20s %5.0f ms %5.0f ms %5.0f ms %5.0f ms %5.0f ms %5.0f ms "
                        "%6.0f MB %6.0f MB\n",
                        megabytes, editorBaseline ? "editor setPlainText" : "TextPane::loadFile",
                        m.readMs, m.loadMs, m.loadCpuMs, m.paintMs, m.loadMs + m.paintMs,
                        m.scrollMs, m.baseMb, m.peakMb);
        }
        // Each size's file is removed before the next is written, so only one sits in the
        // temporary folder at a time.
        QFile::remove(path);
    }
    std::printf("\naim: 10 MB shown and scrollable in under 500 ms\n");
    return 0;
}
