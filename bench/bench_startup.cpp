// Time from process start to the first painted window, for Lotmara's main window and for a
// bare Qt window with one button. Each figure is the median of several fresh processes.
//
//   xvfb-run -a build/release/bench/bench_startup [rounds]

#include "fonts.h"
#include "lotmaraapplication.h"

#include <QApplication>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

const char *const startEnvironment = "LOTMARA_BENCH_T0";

qint64 monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Reports the time once the first paint pass of any window has finished.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(qint64 start)
        : m_start(start)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_seen) {
            m_seen = true;
            // The rest of the paint pass runs before queued calls are delivered.
            QTimer::singleShot(0, [this] {
                const double ms = (monotonicNanoseconds() - m_start) / 1e6;
                std::printf("%.3f\n", ms);
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    qint64 m_start;
    bool m_seen = false;
};

int runChild(int argc, char *argv[], bool bare)
{
    const qint64 start = qEnvironmentVariable(startEnvironment).toLongLong();
    QApplication application(argc, argv);
    FirstPaint firstPaint(start);
    application.installEventFilter(&firstPaint);
    if (bare) {
        QPushButton button(QStringLiteral("Button"));
        button.show();
        return application.exec();
    }
    QApplication::setApplicationName(QStringLiteral("Lotmara"));
    setUpFonts();
    LotmaraApplication lotmara;
    lotmara.start();
    return application.exec();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double measure(const QString &program, const char *mode)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(startEnvironment),
                       QString::number(monotonicNanoseconds()));
    child.setProcessEnvironment(environment);
    child.start(program, {QString::fromLatin1(mode)});
    if (!child.waitForFinished(30000))
        return -1;
    bool ok = false;
    const double ms = QString::fromLatin1(child.readAllStandardOutput()).trimmed().toDouble(&ok);
    return ok ? ms : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--bare") == 0)
        return runChild(argc, argv, true);
    if (argc > 1 && qstrcmp(argv[1], "--lotmara") == 0)
        return runChild(argc, argv, false);

    const int rounds = argc > 1 ? std::max(3, atoi(argv[1])) : 15;
    const QString program = QString::fromLocal8Bit(argv[0]);
    std::vector<double> bare;
    std::vector<double> lotmara;
    // Alternate the two so that a slow moment of the machine hits both alike.
    for (int i = 0; i < rounds; ++i) {
        const double b = measure(program, "--bare");
        const double l = measure(program, "--lotmara");
        if (b < 0 || l < 0) {
            std::fprintf(stderr, "A child process did not paint; is a display available?\n");
            return 1;
        }
        bare.push_back(b);
        lotmara.push_back(l);
    }
    const double bareMedian = median(bare);
    const double lotmaraMedian = median(lotmara);
    std::printf("start-up to first paint, median of %d runs\n", rounds);
    std::printf("  bare Qt window with one button: %8.1f ms\n", bareMedian);
    std::printf("  Lotmara main window:            %8.1f ms\n", lotmaraMedian);
    std::printf("  ratio:                          %8.2f (aim: at most 1.30)\n",
                lotmaraMedian / bareMedian);
    return 0;
}
