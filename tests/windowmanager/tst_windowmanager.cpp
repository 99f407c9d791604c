#include "form1layout.h"
#include "qtprogramstarter.h"
#include "scratchfolder.h"
#include "standin.h"
#include "testconfig.h"
#include "xdesktop.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// The real program on a real X server under a window manager: what the user sees, measured
// from outside. Every test has a desktop of its own; the screenshots stay in the build folder
// (LOTMARA_SCREENSHOT_DIR) to be looked at.

namespace {

// The keys the tests press, by their X keysyms.
constexpr quint32 AltKey = 0xffe9;
constexpr quint32 HKey = 0x68;
constexpr quint32 RKey = 0x72;

QString screenshotPath(const QString &name)
{
    QDir().mkpath(QStringLiteral(LOTMARA_SCREENSHOT_DIR));
    return QStringLiteral(LOTMARA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png");
}

std::string currentTestName()
{
    const auto *test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char &character : name) {
        if (character == '/')
            character = '_';
    }
    return name;
}

// Lotmara started in a working folder with the sample files, as a new user starts it.
class Lotmara
{
public:
    explicit Lotmara(const XDesktop &desktop)
    {
        for (const QFileInfo &file :
             QDir(QStringLiteral(LOTMARA_SAMPLE_DIR)).entryInfoList(QDir::Files))
            QFile::copy(file.filePath(), m_folder.filePath(file.fileName()));
        m_process.setProgram(QStringLiteral(LOTMARA_PROGRAM));
        m_process.setWorkingDirectory(m_folder.path());
        QProcessEnvironment environment = desktop.environment();
        // Under AddressSanitizer: xkbcommon, which Qt uses on X, copies counted names that
        // carry no terminating zero with strndup, which the strict string checks take for a
        // read past the end. The checks stay on for the program's own code in every other test.
        const QString sanitizer = environment.value(QStringLiteral("ASAN_OPTIONS"));
        if (!sanitizer.isEmpty())
            environment.insert(QStringLiteral("ASAN_OPTIONS"),
                               sanitizer + QStringLiteral(":strict_string_checks=0"));
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
    }

    ~Lotmara()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QProcess &process() { return m_process; }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
};

// Where a control of the main window lies on the screen: laid out as Rescale lays it out for
// the window's frame size, inside the window's client area, which starts under the menu bar.
// The menu bar's height is not known from outside; 'menuBar' is the usual one. The X server
// runs at 96 dots per inch, 15 twips a pixel.
QRect onScreen(const QString &control, const QRect &frame, const QRect &inside, int menuBar = 22)
{
    auto design = [](const QString &name) { return Form1Layout::designBounds(name); };
    TwipsRect bounds = design(control);
    for (const Form1Layout::Step &step :
         Form1Layout::rescaleSteps(frame.width() * 15.f, frame.height() * 15.f, design)) {
        if (step.name != control)
            continue;
        switch (step.edge) {
        case Form1Layout::Edge::Left:
            bounds.left = step.value;
            break;
        case Form1Layout::Edge::Top:
            bounds.top = step.value;
            break;
        case Form1Layout::Edge::Width:
            bounds.width = step.value;
            break;
        case Form1Layout::Edge::Height:
            bounds.height = step.value;
            break;
        }
    }
    return QRect(inside.left() + int(bounds.left / 15),
                 inside.top() + menuBar + int(bounds.top / 15), int(bounds.width / 15),
                 int(bounds.height / 15));
}

struct ScreenCase
{
    const char *name;
    QSize screen;
    int panel; // height of a panel along the bottom edge, 0 for none
};

void PrintTo(const ScreenCase &row, std::ostream *out)
{
    *out << row.name;
}

class MainWindowOnScreen : public testing::TestWithParam<ScreenCase>
{
};

// The whole window, frame and caption included, takes the part of the screen that windows
// may have, and its bottom buttons can be reached: a click on "Exit" ends the program.
TEST_P(MainWindowOnScreen, TakesTheAvailableAreaAndItsBottomButtonsCanBeClicked)
{
    const ScreenCase &row = GetParam();
    XDesktop desktop(row.screen, row.panel);
    ASSERT_EQ(desktop.error(), QString());
    const QRect available = desktop.workArea();
    ASSERT_EQ(available.height(), row.screen.height() - row.panel);

    Lotmara lotmara(desktop);
    const qint64 pid = lotmara.process().processId();
    const auto window
        = desktop.waitForWindow([&](xcb_window_t w) { return desktop.pidOf(w) == quint32(pid); });
    ASSERT_TRUE(window.has_value()) << "the main window did not appear";
    const QRect frame = desktop.waitForSettledFrame(*window);
    desktop.screenshot().save(screenshotPath(QString::fromStdString(currentTestName())));

    EXPECT_EQ(frame, available);
    const QRect inside = desktop.insideOf(*window);
    EXPECT_TRUE(available.contains(inside))
        << inside.x() << "," << inside.y() << " " << inside.width() << "x" << inside.height();

    const QRect exitButton = onScreen(QStringLiteral("ExitButton1"), frame, inside);
    ASSERT_TRUE(available.contains(exitButton));
    desktop.click(exitButton.center());
    EXPECT_TRUE(lotmara.process().waitForFinished(20000)) << "Exit was not reached";
    EXPECT_EQ(lotmara.process().exitStatus(), QProcess::NormalExit);
}

INSTANTIATE_TEST_SUITE_P(Screens, MainWindowOnScreen,
                         testing::Values(ScreenCase {"Screen1280x1024", {1280, 1024}, 0},
                                         ScreenCase {"Screen1024x768WithAPanel", {1024, 768}, 48}),
                         [](const testing::TestParamInfo<ScreenCase> &info) {
                             return std::string(info.param.name);
                         });

// Help, Read Me before a case is chosen: the text pane comes up beneath the chooser, which
// stays whole and readable on its own background.
TEST(MainWindowOnScreen, ReadMeBeforeACaseLeavesTheChooserWhole)
{
    XDesktop desktop({1280, 1024});
    ASSERT_EQ(desktop.error(), QString());
    Lotmara lotmara(desktop);
    const qint64 pid = lotmara.process().processId();
    const auto window
        = desktop.waitForWindow([&](xcb_window_t w) { return desktop.pidOf(w) == quint32(pid); });
    ASSERT_TRUE(window.has_value());
    const QRect frame = desktop.waitForSettledFrame(*window);
    const QImage before = desktop.screenshot();

    desktop.keys({AltKey, HKey});
    desktop.keys({RKey});
    ASSERT_TRUE(waitFor([&] { return desktop.titleOf(*window) == "Lotmara    ReadMe.txt"; }, 20000))
        << "the read-me view did not come up: " << desktop.titleOf(*window).toStdString();
    QImage after;
    // The pane paints once the view is up; give it the time to settle.
    waitFor(
        [&] {
            const QImage now = desktop.screenshot();
            const bool same = now == after;
            after = now;
            return same;
        },
        5000);
    after.save(screenshotPath(QStringLiteral("ReadMeBeforeACase")));

    // The chooser's frame, less a margin for the menu bar's height, which is not known here.
    const QRect chooser = onScreen(QStringLiteral("ChooseFrame"), frame, desktop.insideOf(*window))
                              .adjusted(8, 16, -8, -8);
    const QRect pane = onScreen(QStringLiteral("Text1"), frame, desktop.insideOf(*window));
    ASSERT_TRUE(pane.intersects(chooser));
    int changedInChooser = 0;
    int changedInPane = 0;
    for (int y = pane.top(); y < pane.bottom(); ++y) {
        for (int x = pane.left(); x < pane.right(); ++x) {
            if (before.pixel(x, y) == after.pixel(x, y))
                continue;
            if (chooser.contains(x, y))
                ++changedInChooser;
            else
                ++changedInPane;
        }
    }
    EXPECT_GT(changedInPane, 1000) << "the read-me text is not shown";
    EXPECT_EQ(changedInChooser, 0) << "the read-me text shows through the chooser";
}

struct TitleCase
{
    const char *name;
    WindowStyle style;
    const char *title;
};

void PrintTo(const TitleCase &row, std::ostream *out)
{
    *out << row.name;
}

class TerminalOnScreen : public testing::TestWithParam<TitleCase>
{
};

// The solver and the compile script run in terminal windows named after them.
TEST_P(TerminalOnScreen, IsTitledAfterWhatRunsInIt)
{
    const TitleCase &row = GetParam();
    XDesktop desktop({1024, 768});
    ASSERT_EQ(desktop.error(), QString());
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A stand-in that stays until the desktop goes.
    const QString program
        = writeScript(folder.filePath(QStringLiteral("Narvo.exe")), "#!/bin/sh\nsleep 60\n");
    CurrentFolder current(folder.path());
    QtProgramStarter starter(desktop.environment());
    ASSERT_TRUE(starter.start(program, {}, row.style, QString::fromLatin1(row.title)));

    const QString title = QString::fromLatin1(row.title);
    const auto terminal = desktop.waitForWindow(
        [&](xcb_window_t window) { return desktop.titleOf(window) == title; });
    QStringList titles;
    for (const xcb_window_t window : desktop.windows())
        titles << desktop.titleOf(window);
    EXPECT_TRUE(terminal.has_value()) << "windows: " << titles.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Programs, TerminalOnScreen,
    testing::Values(TitleCase {"Solver", WindowStyle::NormalFocus, "Narvo.exe"},
                    TitleCase {"CompileScriptMinimised", WindowStyle::Minimized, "Msl.sh ind.For"}),
    [](const testing::TestParamInfo<TitleCase> &info) { return std::string(info.param.name); });

} // namespace
