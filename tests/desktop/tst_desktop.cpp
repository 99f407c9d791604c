#include "standin.h"
#include "testconfig.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString AppId = QStringLiteral(LOTMARA_APP_ID);

struct Finished
{
    // Stays at -1 when the program ran out of time or crashed, which differs from every status a
    // case expects.
    int status = -1;
    QString output;
    QString errors;
};

// Runs a program to its end with the environment given (nothing else of the test's own), in
// the folder given.
Finished run(const QString &program, const QStringList &arguments,
             const QProcessEnvironment &environment, const QString &folder = QDir::tempPath())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    Finished result;
    // Waits up to 60 seconds. A timeout or a crash returns the default result, with status -1 and
    // no output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return result;
    result.status = process.exitCode();
    result.output = QString::fromLocal8Bit(process.readAllStandardOutput());
    result.errors = QString::fromLocal8Bit(process.readAllStandardError());
    return result;
}

// A console without a display: no window system can be reached.
QProcessEnvironment console()
{
    // A default QProcessEnvironment is empty, so no display variable from the test's own
    // environment reaches the program.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    // Home points into the temporary folder, so nothing in the tester's own home is read or
    // written.
    environment.insert(QStringLiteral("HOME"), QDir::tempPath());
    return environment;
}

struct OptionCase
{
    const char *name;
    const char *program; // "lotmara" or "narvo"
    QStringList arguments;
    int status;
    const char *output; // found in the standard output
    const char *errors; // found in the standard error
    friend void PrintTo(const OptionCase &c, std::ostream *out) { *out << c.name; }
};

class CommandLine : public testing::TestWithParam<OptionCase>
{
};

// Each case runs in a fresh temporary folder as its working directory. The last check shows that
// answering an option leaves nothing behind there.
TEST_P(CommandLine, AnswersOnTheConsoleAndStartsNothing)
{
    const OptionCase &option = GetParam();
    const QString program = qstrcmp(option.program, "lotmara") == 0
        ? QStringLiteral(LOTMARA_PROGRAM)
        : QStringLiteral(NARVO_PROGRAM);
    QTemporaryDir folder;
    const Finished result = run(program, option.arguments, console(), folder.path());
    EXPECT_EQ(result.status, option.status) << result.errors.toStdString();
    EXPECT_TRUE(result.output.contains(QString::fromUtf8(option.output)))
        << result.output.toStdString();
    EXPECT_TRUE(result.errors.contains(QString::fromUtf8(option.errors)))
        << result.errors.toStdString();
    EXPECT_TRUE(namesIn(folder.path()).isEmpty());
}

// The help and version cases end with 0, and bad input ends with 2. A toolkit option such as
// -platform is refused like any unknown option. The version line must match exactly, for example
// "lotmara " followed by the version and a newline, joined by string-literal concatenation with
// the macro.
INSTANTIATE_TEST_SUITE_P(
    Programs, CommandLine,
    testing::Values(
        OptionCase {"LotmaraHelp", "lotmara", {"--help"}, 0, "--version", ""},
        OptionCase {"LotmaraShortHelp", "lotmara", {"-h"}, 0, "Usage: ", ""},
        OptionCase {
            "LotmaraVersion", "lotmara", {"--version"}, 0, "lotmara " LOTMARA_VERSION "\n", ""},
        OptionCase {"LotmaraUnknownOption",
                    "lotmara",
                    {"--bogus"},
                    2,
                    "",
                    "lotmara: Unknown option 'bogus'."},
        OptionCase {"LotmaraToolkitOption",
                    "lotmara",
                    {"-platform", "xcb"},
                    2,
                    "",
                    "Try 'lotmara --help'."},
        OptionCase {"LotmaraArgument",
                    "lotmara",
                    {"Ind.dat"},
                    2,
                    "",
                    "Lotmara takes no arguments: 'Ind.dat'"},
        OptionCase {"NarvoVersion", "narvo", {"--version"}, 0, "narvo " LOTMARA_VERSION "\n", ""}),
    [](const testing::TestParamInfo<OptionCase> &info) { return info.param.name; });

// The install in a folder of its own, made once for the tests below.
class Install : public testing::Test
{
protected:
    // The prefix is allocated on the heap so that it lives for the whole suite. TearDownTestSuite
    // deletes it, and QTemporaryDir removes its folder when destroyed. Both output channels are
    // merged into one log. s_installed is false when cmake takes longer than 120 seconds, crashes
    // or exits with a non-zero code.
    static void SetUpTestSuite()
    {
        s_prefix = new QTemporaryDir;
        QProcess cmake;
        cmake.setProcessChannelMode(QProcess::MergedChannels);
        cmake.start(QStringLiteral(CMAKE_COMMAND),
                    {QStringLiteral("--install"), QStringLiteral(LOTMARA_BUILD_DIR),
                     QStringLiteral("--prefix"), s_prefix->path()});
        s_installed = cmake.waitForFinished(120000) && cmake.exitStatus() == QProcess::NormalExit
            && cmake.exitCode() == 0;
        s_log = QString::fromLocal8Bit(cmake.readAll());
    }
    static void TearDownTestSuite()
    {
        delete s_prefix;
        s_prefix = nullptr;
    }

    // If the install failed, each test stops at once and shows cmake's log, instead of failing in
    // many unrelated ways.
    void SetUp() override { ASSERT_TRUE(s_installed) << s_log.toStdString(); }

    static QString installed(const QString &path) { return s_prefix->filePath(path); }

    // A copy of the installed programs and data whose Lotmara is a stand-in that records its
    // run, so that the launcher can be tried without a window, and a home folder.
    struct StandInInstall
    {
        QTemporaryDir folder;
        // These members are built from folder, so folder must stay declared first: members are
        // initialised in the order they are declared.
        QString record = folder.filePath(QStringLiteral("record"));
        QString home = folder.filePath(QStringLiteral("home"));
        QString prefix = folder.filePath(QStringLiteral("usr"));
        QString launcher() const { return prefix + QStringLiteral("/bin/lotmara-launcher"); }
    };

    static void copyInstall(const StandInInstall &copy)
    {
        QDirIterator files(s_prefix->path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString source = files.next();
            const QString target = copy.prefix + source.mid(s_prefix->path().size());
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(source, target);
            QFile(target).setFileTime(QFileInfo(source).lastModified(),
                                      QFileDevice::FileModificationTime);
        }
        writeStandIn(copy.prefix + QStringLiteral("/bin/lotmara"), copy.record);
        QDir().mkpath(copy.home);
    }

    // The offscreen platform lets a Qt program run without a window system. Without it, as in the
    // last test, the launcher reports that no display was found.
    static QProcessEnvironment desktop(const QString &home)
    {
        QProcessEnvironment environment = console();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return environment;
    }

    // A file that cannot be read yields the marker text, so it shows up in failure messages
    // instead of looking empty.
    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    static QDateTime modified(const QString &path) { return QFileInfo(path).lastModified(); }
    // The file is opened first because QFileDevice::setFileTime works only on an open file.
    static void setModified(const QString &path, const QDateTime &time)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }

    static QTemporaryDir *s_prefix;
    static bool s_installed;
    static QString s_log;
};

QTemporaryDir *Install::s_prefix = nullptr;
bool Install::s_installed = false;
QString Install::s_log;

// An icon that is missing loads as a null image of size 0x0. For size 16, the file
// share/icons/hicolor/16x16/apps/<id>.png must load as a 16x16 picture. The sample folder must
// match the source sample both in its file names and in each file's bytes.
TEST_F(Install, PutsTheProgramsTheSampleAndTheDesktopFilesInPlace)
{
    for (const char *program : {"bin/lotmara", "bin/narvo", "bin/lotmara-launcher"}) {
        const QFileInfo info(installed(QString::fromLatin1(program)));
        EXPECT_TRUE(info.isFile() && info.isExecutable()) << program;
    }
    const QString sample = installed(QStringLiteral("share/lotmara/sample"));
    EXPECT_EQ(namesIn(sample), namesIn(QStringLiteral(LOTMARA_SAMPLE_DIR)));
    for (const QString &name : namesIn(QStringLiteral(LOTMARA_SAMPLE_DIR)))
        EXPECT_EQ(bytes(sample + '/' + name), bytes(LOTMARA_SAMPLE_DIR "/" + name))
            << name.toStdString();
    EXPECT_TRUE(QFileInfo(sample + QStringLiteral("/Msl.sh")).isExecutable());

    QSettings entry(
        installed(QStringLiteral("share/applications/") + AppId + QStringLiteral(".desktop")),
        QSettings::IniFormat);
    entry.beginGroup(QStringLiteral("Desktop Entry"));
    // Exec names the launcher bare, so it is found through PATH rather than at a fixed path.
    EXPECT_EQ(entry.value(QStringLiteral("Exec")).toString(), QStringLiteral("lotmara-launcher"));
    EXPECT_EQ(entry.value(QStringLiteral("Icon")).toString(), AppId);
    EXPECT_EQ(entry.value(QStringLiteral("Name")).toString(), QStringLiteral("Lotmara"));

    const QString metainfo = QString::fromUtf8(bytes(
        installed(QStringLiteral("share/metainfo/") + AppId + QStringLiteral(".metainfo.xml"))));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<id>") + AppId + QStringLiteral("</id>")));
    EXPECT_TRUE(metainfo.contains(QStringLiteral("<release version=\"" LOTMARA_VERSION "\"")));

    const QString icons = installed(QStringLiteral("share/icons/hicolor/"));
    EXPECT_TRUE(
        QFile::exists(icons + QStringLiteral("scalable/apps/") + AppId + QStringLiteral(".svg")));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        const QImage icon(icons + QStringLiteral("%1x%1/apps/").arg(size) + AppId
                          + QStringLiteral(".png"));
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
    }
}

struct Validator
{
    const char *program;
    QStringList arguments;
    const char *package;
    const char *file;
};

// Each validator is looked up on PATH. A missing tool fails the test with the package that
// provides it, rather than passing silently. The %1 in each file pattern is filled with the
// application id.
TEST_F(Install, TheDesktopEntryAndTheMetadataAreValid)
{
    const Validator validators[] = {
        {"desktop-file-validate", {}, "desktop-file-utils", "share/applications/%1.desktop"},
        {"appstreamcli", {"validate", "--no-net"}, "appstream", "share/metainfo/%1.metainfo.xml"},
    };
    for (const Validator &validator : validators) {
        const QString program
            = QStandardPaths::findExecutable(QString::fromLatin1(validator.program));
        ASSERT_FALSE(program.isEmpty())
            << validator.program << " is missing: install " << validator.package;
        const Finished result
            = run(program,
                  validator.arguments
                      + QStringList {installed(QString::fromLatin1(validator.file).arg(AppId))},
                  console());
        EXPECT_EQ(result.status, 0) << validator.program << ": " << result.output.toStdString()
                                    << result.errors.toStdString();
    }
}

TEST_F(Install, TheInstalledProgramsAnswerTheirVersion)
{
    for (const char *program : {"lotmara", "narvo"}) {
        const Finished result
            = run(installed(QStringLiteral("bin/") + QString::fromLatin1(program)),
                  {QStringLiteral("--version")}, console());
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.output,
                  QString::fromLatin1(program) + QStringLiteral(" " LOTMARA_VERSION "\n"));
    }
}

TEST_F(Install, TheLauncherMakesTheWorkingFolderAndStartsLotmaraThere)
{
    const StandInInstall copy;
    copyInstall(copy);
    const QString &prefix = copy.prefix;

    const Finished result = run(copy.launcher(), {}, desktop(copy.home));
    EXPECT_EQ(result.status, 0) << result.errors.toStdString();
    const std::optional<StandInRun> started = waitForStandIn(copy.record);
    ASSERT_TRUE(started);
    const QString working = copy.home + QStringLiteral("/lotmara");
    EXPECT_EQ(started->folder, QFileInfo(working).canonicalFilePath());
    EXPECT_TRUE(started->arguments.isEmpty());

    const QString sample = prefix + QStringLiteral("/share/lotmara/sample");
    QStringList expected = namesIn(sample) << QStringLiteral("Narvo.exe");
    // Sorted so that it matches the ordered list of names it is compared with.
    expected.sort();
    EXPECT_EQ(namesIn(working), expected);
    for (const QString &name : namesIn(sample))
        EXPECT_EQ(bytes(working + '/' + name), bytes(sample + '/' + name)) << name.toStdString();
    EXPECT_EQ(bytes(working + QStringLiteral("/Narvo.exe")),
              bytes(prefix + QStringLiteral("/bin/narvo")));
    EXPECT_TRUE(QFileInfo(working + QStringLiteral("/Narvo.exe")).isExecutable());
}

// LOTMARA_HOME chooses a working folder outside the home, whose name contains a space. The first
// run must keep the user's Ind.dat and replace a solver dated one day before the installed narvo,
// and it must leave the home empty. After that, a solver dated one day after the installed one
// must survive a second run untouched.
TEST_F(Install, TheLauncherKeepsTheUsersFilesAndRefreshesAnOlderSolver)
{
    const StandInInstall copy;
    copyInstall(copy);
    const QString &prefix = copy.prefix;
    const QString working = copy.folder.filePath(QStringLiteral("my work"));
    const QString solver = working + QStringLiteral("/Narvo.exe");
    ASSERT_TRUE(QDir().mkpath(working));
    QFile ind(working + QStringLiteral("/Ind.dat"));
    ASSERT_TRUE(ind.open(QIODevice::WriteOnly));
    ind.write("my own data");
    ind.close();
    QFile old(solver);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old solver");
    old.close();
    const QDateTime installedTime = modified(prefix + QStringLiteral("/bin/narvo"));
    setModified(solver, installedTime.addDays(-1));

    QProcessEnvironment environment = desktop(copy.home);
    environment.insert(QStringLiteral("LOTMARA_HOME"), working);
    EXPECT_EQ(run(copy.launcher(), {}, environment).status, 0);
    ASSERT_TRUE(waitForStandIn(copy.record));
    EXPECT_EQ(bytes(working + QStringLiteral("/Ind.dat")), QByteArray("my own data"));
    EXPECT_EQ(bytes(solver), bytes(prefix + QStringLiteral("/bin/narvo")));
    EXPECT_TRUE(namesIn(copy.home).isEmpty());

    // A solver of the user's own, newer than the installed one, stays.
    QFile::remove(copy.record);
    QFile own(solver);
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("my own solver");
    own.close();
    setModified(solver, installedTime.addDays(1));
    EXPECT_EQ(run(copy.launcher(), {}, environment).status, 0);
    ASSERT_TRUE(waitForStandIn(copy.record));
    EXPECT_EQ(bytes(solver), QByteArray("my own solver"));
}

// With an argument, the launcher only passes it on to Lotmara and prepares no working folder in
// the home.
TEST_F(Install, TheLauncherHandsArgumentsToLotmaraAndSetsUpNothing)
{
    const StandInInstall copy;
    copyInstall(copy);
    EXPECT_EQ(run(copy.launcher(), {QStringLiteral("--version")}, desktop(copy.home)).status, 0);
    const std::optional<StandInRun> started = waitForStandIn(copy.record);
    ASSERT_TRUE(started);
    EXPECT_EQ(started->arguments, QStringList {QStringLiteral("--version")});
    EXPECT_TRUE(namesIn(copy.home).isEmpty());
}

TEST_F(Install, TheLauncherWithoutADisplaySaysSoAndSetsUpNothing)
{
    const StandInInstall copy;
    copyInstall(copy);
    QProcessEnvironment environment = console();
    environment.insert(QStringLiteral("HOME"), copy.home);

    const Finished result = run(copy.launcher(), {}, environment);
    EXPECT_EQ(result.status, 1);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("no display found")))
        << result.errors.toStdString();
    EXPECT_FALSE(QFile::exists(copy.record));
    EXPECT_TRUE(namesIn(copy.home).isEmpty());
}

} // namespace
