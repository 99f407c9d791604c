/*
 * Runs the sample folder's Msl.sh through /bin/sh in an empty temporary folder, the way the
 * compile command starts it, and checks its exit code and merged output. The run helper feeds
 * standard input from the null device and merges both output channels. If the script has not
 * finished within two minutes, the helper returns an exit code of -1 and empty output. writeSource
 * puts a small Fortran program in the folder for the tests that compile.
 */
#include "standin.h"
#include "testconfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The compile script of the sample working folder, run as the compile command runs it.
class SampleCompileScript : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QFileInfo::exists(script));
    }

    struct Result
    {
        int exitCode = -1;
        QString output;
    };

    Result run(const QStringList &arguments,
               const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setWorkingDirectory(folder.path());
        process.setProcessEnvironment(environment);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.setStandardInputFile(QProcess::nullDevice());
        process.start(QStringLiteral("/bin/sh"), QStringList {script} + arguments);
        // A default Result, with exit code -1 and empty output, marks a run that did not finish
        // within 120 s.
        if (!process.waitForFinished(120000))
            return {};
        return {process.exitCode(), QString::fromLocal8Bit(process.readAll())};
    }

    QString writeSource(const QString &name)
    {
        return writeScript(folder.filePath(name),
                           "      PROGRAM HELLO\n"
                           "      WRITE(*,*) 'Hello from the solver'\n"
                           "      END\n",
                           false);
    }

    // The script is found relative to the test data folder: two levels up, then into sample.
    const QString script = QDir::cleanPath(QStringLiteral(LOTMARA_TEST_DATA_DIR)
                                           + QStringLiteral("/../../sample/Msl.sh"));
    QTemporaryDir folder;
};

TEST_F(SampleCompileScript, IsExecutableSoThatSetUpCopiesItSo)
{
    EXPECT_TRUE(QFileInfo(script).isExecutable());
}

TEST_F(SampleCompileScript, CompilesASourceNamedWithBlanksIntoAnExeBesideIt)
{
    // Skipped, not failed, where no gfortran is on the PATH.
    if (QStandardPaths::findExecutable(QStringLiteral("gfortran")).isEmpty())
        GTEST_SKIP() << "gfortran is not installed";
    // A name with a blank checks that the script keeps its single argument whole; the program is
    // expected beside the source, with .For replaced by .exe.
    writeSource(QStringLiteral("my solver.For"));

    const Result result = run({QStringLiteral("my solver.For")});
    ASSERT_EQ(result.exitCode, 0) << qPrintable(result.output);

    const QString program = folder.filePath(QStringLiteral("my solver.exe"));
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    QProcess solver;
    solver.start(program, {});
    ASSERT_TRUE(solver.waitForFinished(30000));
    EXPECT_TRUE(solver.readAllStandardOutput().contains("Hello from the solver"));
}

TEST_F(SampleCompileScript, SaysSoWhenGfortranIsNotInstalled)
{
    writeSource(QStringLiteral("ind.For"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // PATH names a folder that was never created, so no gfortran can be found.
    environment.insert(QStringLiteral("PATH"), folder.filePath(QStringLiteral("nothing")));

    const Result result = run({QStringLiteral("ind.For")}, environment);
    EXPECT_NE(result.exitCode, 0);
    EXPECT_TRUE(result.output.contains(QStringLiteral("gfortran is not installed")))
            << qPrintable(result.output);
    // Only the source remains, so the script created nothing before giving up.
    EXPECT_EQ(namesIn(folder.path()), QStringList {QStringLiteral("ind.For")});
}

TEST_F(SampleCompileScript, RefusesAMissingSourceOrNoneAtAll)
{
    // Exit code 1 for a missing source and 2 for no argument at all tell the two refusals apart.
    const Result missing = run({QStringLiteral("Ruvu.For")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.output.contains(QStringLiteral("no source file named \"Ruvu.For\"")))
            << qPrintable(missing.output);

    const Result none = run({});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.output.startsWith(QStringLiteral("Usage: Msl.sh SOURCE")));
    EXPECT_TRUE(namesIn(folder.path()).isEmpty());
}

} // namespace
