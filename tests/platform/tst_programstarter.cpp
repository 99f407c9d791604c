#include "qtprogramstarter.h"
#include "scratchfolder.h"
#include "standin.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A working folder and a folder on the search path, with programs that can and cannot run.
class ProgramNames : public testing::Test
{
protected:
    // Puts each lookup rule against a file that would catch it breaking. work holds local scripts,
    // a script also present in bin, a non-executable file, a folder named like a script and a
    // script in a sub-folder. bin holds scripts found only through the path.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("work/sub")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("work/folder.sh")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("bin")));
        const QByteArray body = "#!/bin/sh\n";
        writeScript(work() + "/local.sh", body);
        writeScript(work() + "/both.sh", body);
        // The final false leaves this file without execute permission, matching the "not
        // executable" rows below.
        writeScript(work() + "/plain.txt", body, false);
        writeScript(work() + "/sub/tool.sh", body);
        writeScript(bin() + "/both.sh", body);
        writeScript(bin() + "/onpath.sh", body);
        writeScript(bin() + "/plain-on-path", body, false);
        // link.sh points at an executable script, so lookup must follow the link and still return
        // the link's own path.
        QFile::link(work() + "/local.sh", work() + "/link.sh");
    }

    QString work() const { return root.path() + QStringLiteral("/work"); }
    QString bin() const { return root.path() + QStringLiteral("/bin"); }
    // Besides the absolute bin folder, the path starts with a relative entry and ends with an
    // empty one, so lookup must cope with entries that are not absolute folders.
    QString searchPath() const { return QStringLiteral("relative:") + bin() + QStringLiteral(":"); }

    QTemporaryDir root;
};

TEST_F(ProgramNames, BareNamesLookInTheCurrentFolderFirstThenOnThePath)
{
    struct Row
    {
        const char *name;
        QString expected;
    };
    // An empty expected path means no program may be found for that name.
    const Row rows[] = {
            {"local.sh", work() + "/local.sh"},
            {"both.sh", work() + "/both.sh"}, // the current folder wins
            {"onpath.sh", bin() + "/onpath.sh"},
            {"link.sh", work() + "/link.sh"}, // a link to a program is that program
            {"missing.sh", {}},
            {"plain.txt", {}},      // not executable
            {"plain-on-path", {}},  // not executable either
            {"folder.sh", {}},      // a folder is no program
            {"tool.sh", {}},        // sub-folders are not searched
            {"", {}},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(findProgram(QString::fromUtf8(row.name), work(), searchPath()), row.expected)
                << row.name;
    }
}

TEST_F(ProgramNames, NamesWithASlashArePathsFromTheCurrentFolder)
{
    struct Row
    {
        QString name;
        QString expected;
    };
    // Names holding a slash resolve against work() rather than the test process's folder, so
    // "../bin/onpath.sh" reaches bin through the parent; a trailing slash, as in "local.sh/",
    // names no program.
    const Row rows[] = {
            {"./local.sh", work() + "/local.sh"},
            {"sub/tool.sh", work() + "/sub/tool.sh"},
            {"../bin/onpath.sh", bin() + "/onpath.sh"},
            {bin() + "/both.sh", bin() + "/both.sh"},
            {"./onpath.sh", {}}, // a path never searches PATH
            {"sub/missing.sh", {}},
            {"./plain.txt", {}},
            {"./folder.sh", {}},
            {"local.sh/", {}},
    };
    for (const Row &row : rows) {
        EXPECT_EQ(findProgram(row.name, work(), searchPath()), row.expected)
                << qPrintable(row.name);
    }
}

// Drops both display variables so that no terminal window can be chosen and the program itself is
// started.
QProcessEnvironment withoutDisplay()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

TEST(QtProgramStarter, RunsAProgramOfTheCurrentFolderDetachedThereWithNoArguments)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString record = folder.filePath(QStringLiteral("record.txt"));
    writeStandIn(folder.filePath(QStringLiteral("standin")), record);
    CurrentFolder current(folder.path());

    QtProgramStarter starter(withoutDisplay());
    // The bare name "standin" must be found in the current folder, and the program must also run
    // in that folder.
    ASSERT_TRUE(starter.start(QStringLiteral("standin"), {}, WindowStyle::NormalFocus, {}));

    // An empty optional means no record appeared, so the program never ran.
    const std::optional<StandInRun> run = waitForStandIn(record);
    ASSERT_TRUE(run.has_value()) << "the program never ran";
    EXPECT_EQ(run->folder, QDir(folder.path()).canonicalPath());
    EXPECT_TRUE(run->arguments.isEmpty());
    // getsid(0) is the test's own session; a different session for the child shows it was given a
    // session of its own.
    EXPECT_NE(run->session, qint64(getsid(0))) << "not in a session of its own";
    EXPECT_NE(run->parent, qint64(getpid())) << "not detached from the starting program";
    EXPECT_FALSE(run->handOverSeen);
}

TEST(QtProgramStarter, PassesEveryArgumentAsItStandsWithoutAShell)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString record = folder.filePath(QStringLiteral("record.txt"));
    // A space in the program's name checks that the path is never split into words.
    const QString program = writeStandIn(folder.filePath(QStringLiteral("stand in")), record);
    CurrentFolder current(folder.path());

    // Shell syntax, an empty string, only spaces, a leading dash and quote characters must each
    // arrive as exactly one argument, unchanged.
    const QStringList arguments {QStringLiteral("a b; touch HACKED $(id)"), QString(),
                                 QStringLiteral("  "), QStringLiteral("-x"),
                                 QStringLiteral("'\"`*`")};
    QtProgramStarter starter(withoutDisplay());
    ASSERT_TRUE(starter.start(program, arguments, WindowStyle::Minimized, {}));

    const std::optional<StandInRun> run = waitForStandIn(record);
    ASSERT_TRUE(run.has_value());
    EXPECT_EQ(run->arguments, arguments);
    // Only the record and the program may exist afterwards; a file named HACKED would mean a shell
    // ran the first argument.
    EXPECT_EQ(namesIn(folder.path()),
              (QStringList {QStringLiteral("record.txt"), QStringLiteral("stand in")}));
}

TEST(QtProgramStarter, AMissingOrNonExecutableProgramIsAFailure)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The script lacks execute permission and would create "ran" if it were ever run, for example
    // through a shell.
    writeScript(folder.filePath(QStringLiteral("Narvo.exe")), "#!/bin/sh\n: > ran\n", false);
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Ruvu.exe")));
    CurrentFolder current(folder.path());

    QtProgramStarter starter(withoutDisplay());
    // The names cover a non-executable file, a folder, a missing bare name, a missing path and an
    // empty name; each start must return false.
    for (const char *name : {"Narvo.exe", "Ruvu.exe", "Pilu.exe", "./Pilu.exe", ""}) {
        EXPECT_FALSE(starter.start(QString::fromUtf8(name), {}, WindowStyle::NormalFocus, {}))
            << name;
    }
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("ran"))));
}

// Terminals differ in what they do with the command after "-e": xterm and the terminals that
// follow it run the remaining arguments as they stand, others join them into one line for a
// shell. Either way the program's own arguments must reach it untouched or not at all.
enum class TerminalKind { PassesArguments, JoinsForAShell };

struct TerminalCase
{
    const char *name;
    TerminalKind kind;
    WindowStyle style;
    // Normal windows must open in x-terminal-emulator and minimised ones in xterm, as the
    // instantiations below require.
    const char *terminal; // the terminal that must have been chosen
    // Whether "-iconic" must appear among the terminal's arguments.
    bool iconic;
};

void PrintTo(const TerminalCase &row, std::ostream *out)
{
    *out << row.name;
}

class TerminalWindow : public testing::TestWithParam<TerminalCase>
{
};

TEST_P(TerminalWindow, GetsAFixedCommandLineAndNeverTheArguments)
{
    const TerminalCase &row = GetParam();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir(root.path()).mkpath(QStringLiteral("work"));
    QDir(root.path()).mkpath(QStringLiteral("terminals"));
    const QString work = root.filePath(QStringLiteral("work"));
    const QString terminals = root.filePath(QStringLiteral("terminals"));
    const QString terminalLog = root.filePath(QStringLiteral("terminal.log"));
    const QString terminalDone = root.filePath(QStringLiteral("terminal.done"));
    // "$@" runs the remaining arguments as they stand; the other form joins them with spaces into
    // one shell line, which would run the injected touch if the program's arguments were handed to
    // the terminal.
    const QByteArray run = row.kind == TerminalKind::PassesArguments
            ? QByteArray("\"$@\"")
            : QByteArray("/bin/sh -c \"$*\"");
    // Each fake terminal writes its path and arguments to a .part file and moves it into place, so
    // the log is never read half-written. It then drops everything up to "-e", runs the rest and
    // finally creates terminal.done.
    for (const char *name : {"x-terminal-emulator", "xterm"}) {
        writeScript(terminals + u'/' + QString::fromUtf8(name),
                    "#!/bin/sh\n"
                    "{ echo \"terminal=$0\"; printf '%s\\n' \"$@\"; } > '"
                            + terminalLog.toUtf8()
                            + ".part'\n"
                              "mv '"
                            + terminalLog.toUtf8() + ".part' '" + terminalLog.toUtf8()
                            + "'\n"
                              "while [ \"$#\" -gt 0 ] && [ \"$1\" != -e ]; do shift; done\n"
                              "shift\n"
                            + run + "\n: > '" + terminalDone.toUtf8() + "'\n");
    }
    const QString record = work + QStringLiteral("/record.txt");
    const QString program = writeStandIn(work + QStringLiteral("/Msl.sh"), record);

    QProcessEnvironment environment = withoutDisplay();
    // The display need not exist; PATH puts the fake terminals before the system folders, so the
    // starter picks one of them.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":99"));
    environment.insert(QStringLiteral("PATH"), terminals + QStringLiteral(":/usr/bin:/bin"));
    CurrentFolder current(work);
    const QString answer = QStringLiteral("a b; touch HACKED $(id)");
    QtProgramStarter starter(environment);
    ASSERT_TRUE(starter.start(QStringLiteral("/bin/sh"), {program, answer}, row.style,
                              QStringLiteral("Msl.sh ") + answer));

    // terminal.done is written only after the command the terminal ran has returned.
    ASSERT_TRUE(waitForFile(terminalDone));
    QFile log(terminalLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString terminalCommand = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(terminalCommand.startsWith(QStringLiteral("terminal=") + terminals + u'/'
                                           + QString::fromUtf8(row.terminal) + u'\n'))
            << qPrintable(terminalCommand);
    EXPECT_EQ(terminalCommand.contains(QStringLiteral("\n-iconic\n")), row.iconic);
    // The terminal's command line must hold neither the answer nor the program's path, so the
    // arguments reach the program some other way.
    EXPECT_FALSE(terminalCommand.contains(QStringLiteral("HACKED")));
    EXPECT_FALSE(terminalCommand.contains(program));

    // A terminal that passes arguments as they stand does start the program, and the answer must
    // arrive as a single unchanged argument.
    if (row.kind == TerminalKind::PassesArguments) {
        const std::optional<StandInRun> started = waitForStandIn(record);
        ASSERT_TRUE(started.has_value());
        EXPECT_EQ(started->arguments, QStringList {answer});
        EXPECT_EQ(started->folder, QDir(work).canonicalPath());
        EXPECT_FALSE(started->handOverSeen) << "the hand-over variables reached the program";
        EXPECT_EQ(namesIn(work),
                  (QStringList {QStringLiteral("Msl.sh"), QStringLiteral("record.txt")}));
    } else {
        // The program may not run at all, but nothing of the answer was run either.
        EXPECT_EQ(namesIn(work).filter(QStringLiteral("HACKED")), QStringList());
        // "uid=" is the start of the output of id, so a file name holding it would mean the
        // substitution was run.
        EXPECT_FALSE(namesIn(work).join(u' ').contains(QStringLiteral("uid=")));
    }
    // The root may hold only what the test made; the terminals may leave no other files.
    EXPECT_EQ(namesIn(root.path()),
              (QStringList {QStringLiteral("terminal.done"), QStringLiteral("terminal.log"),
                            QStringLiteral("terminals"), QStringLiteral("work")}));
}

INSTANTIATE_TEST_SUITE_P(
        Terminals, TerminalWindow,
        testing::Values(TerminalCase {"NormalInThePreferredTerminal", TerminalKind::PassesArguments,
                                      WindowStyle::NormalFocus, "x-terminal-emulator", false},
                        TerminalCase {"MinimisedInAnIconifiedXterm", TerminalKind::PassesArguments,
                                      WindowStyle::Minimized, "xterm", true},
                        TerminalCase {"NormalInAJoiningTerminal", TerminalKind::JoinsForAShell,
                                      WindowStyle::NormalFocus, "x-terminal-emulator", false},
                        TerminalCase {"MinimisedInAJoiningTerminal", TerminalKind::JoinsForAShell,
                                      WindowStyle::Minimized, "xterm", true}),
        [](const testing::TestParamInfo<TerminalCase> &info) { return info.param.name; });

TEST(DetachedCommand, StartsTheProgramItselfWhenThereIsNoDisplayOrNoTerminal)
{
    // PATH names a folder that does not exist, so no terminal can be found. The first pass has no
    // DISPLAY and the second adds one; both times the command must be the program itself.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent"));
    const QStringList arguments {QStringLiteral("ind.For")};
    for (const char *display : {"", ":0"}) {
        if (*display)
            environment.insert(QStringLiteral("DISPLAY"), QString::fromUtf8(display));
        const DetachedCommand command = detachedCommand(QStringLiteral("/bin/sh"), arguments,
                                                        WindowStyle::Minimized, environment);
        EXPECT_EQ(command.program, QStringLiteral("/bin/sh")) << display;
        EXPECT_EQ(command.arguments, arguments) << display;
    }
}

// The title reaches the terminal through the environment, never on its command line, and
// without the control characters that would end it early and command the terminal instead.
TEST(DetachedCommand, TitlesTheTerminalThroughTheEnvironment)
{
    QTemporaryDir terminals;
    ASSERT_TRUE(terminals.isValid());
    writeScript(terminals.filePath(QStringLiteral("xterm")), "#!/bin/sh\n");
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    environment.insert(QStringLiteral("PATH"), terminals.path());
    // Typed text: "Msl.sh a", then ESC, "]0;evil", BEL, "b", U+009C and a newline. Dropping the
    // five control characters leaves "Msl.sh a]0;evilb", the expected title.
    const QString typed = QStringLiteral("Msl.sh a\x1b]0;evil\x07"
                                         "b\u009c\n");
    for (const WindowStyle style : {WindowStyle::NormalFocus, WindowStyle::Minimized}) {
        const DetachedCommand command = detachedCommand(
            QStringLiteral("/bin/sh"), {QStringLiteral("a")}, style, environment, typed);
        EXPECT_EQ(command.environment.value(QStringLiteral("LOTMARA_TITLE")),
                  QStringLiteral("Msl.sh a]0;evilb"));
        // The title text, including its "evil" part, must never appear on the terminal's command
        // line.
        EXPECT_FALSE(command.arguments.join(u' ').contains(QStringLiteral("evil")));
    }
    // A title without control characters passes through terminalTitle unchanged.
    EXPECT_EQ(terminalTitle(QStringLiteral("Narvo.exe")), QStringLiteral("Narvo.exe"));
}

} // namespace
