#include "qtprogramstarter.h"
#include "runcommands.h"
#include "scratchfolder.h"
#include "standin.h"
#include "world.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The prompt every trigger is expected to show; its texts are compared exactly as written here.
const RecordedInput sourceQuestion {
        QStringLiteral("Please input the fortran source file you want to complie"),
        QStringLiteral("Complier"), QString()};
// Expected both when the script is missing and when the starter refuses to start it, with the
// exclamation icon.
const RecordedMessage cannotStart {QStringLiteral("File error!"), QStringLiteral("Run Msl..."),
                                   MessageIcon::Exclamation};

// A working folder with a compile script in it, made the current folder.
class CompileCommand : public testing::Test
{
protected:
    // The folder must be valid before anything is written into it. The script holds only a shebang
    // line, which is enough wherever only the recorded start is checked.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        script = writeScript(folder.filePath(QStringLiteral("Msl.sh")), "#!/bin/sh\n");
        // Made after the script exists, so every World built in a test finds Msl.sh in its current
        // folder.
        current = std::make_unique<CurrentFolder>(folder.path());
    }

    QTemporaryDir folder;
    // Absolute path of the written script; the expected starts name it as the first argument given
    // to /bin/sh.
    QString script;
    std::unique_ptr<CurrentFolder> current;
};

// Runs one test body once per answer string in the Answers list below.
class CompileAnswer : public CompileCommand, public testing::WithParamInterface<const char *>
{
};

TEST_P(CompileAnswer, StartsTheScriptWithTheAnswerAsItsOnlyArgument)
{
    const QString answer = QString::fromUtf8(GetParam());
    World world;
    world.prompts.inputAnswers.push_back(answer);
    world.form.MslItem->trigger();
    EXPECT_EQ(world.prompts.inputs, std::vector<RecordedInput> {sourceQuestion});
    // Expected start: /bin/sh with the script path and the answer as two separate arguments, in a
    // minimized window. Its description is the script's file name, one blank, then the answer. For
    // " Ruvu.For " the description is "Msl.sh  Ruvu.For ", and the answer keeps both of its
    // blanks.
    EXPECT_EQ(world.programStarter.started,
              (std::vector<StartedProgram> {{QStringLiteral("/bin/sh"),
                                             {script, answer},
                                             WindowStyle::Minimized,
                                             QStringLiteral("Msl.sh ") + answer}}));
    EXPECT_TRUE(world.prompts.messages.empty());
}

// The answer "   " shows that blanks alone count as an answer, unlike the empty string in
// AnEmptyOrCancelledAnswerStartsNothing. The other rows carry shell characters, a leading dash and
// quotes.
INSTANTIATE_TEST_SUITE_P(Answers, CompileAnswer,
                         testing::Values("ind.For", "   ", " Ruvu.For ", "a b; touch HACKED $(id)",
                                         "-o", "\"quoted\" 'and' `back`"));

// Both triggers still show the prompt, so two prompts are recorded, but neither the empty answer
// nor the cancelled box starts the script or shows a message.
TEST_F(CompileCommand, AnEmptyOrCancelledAnswerStartsNothing)
{
    World world;
    world.prompts.inputAnswers.push_back(QString());
    world.form.MslItem->trigger();
    world.form.MslItem->trigger(); // no answer scripted: the box is cancelled
    EXPECT_EQ(world.prompts.inputs, (std::vector<RecordedInput> {sourceQuestion, sourceQuestion}));
    EXPECT_TRUE(world.programStarter.started.empty());
    EXPECT_TRUE(world.prompts.messages.empty());
}

TEST_F(CompileCommand, AMissingScriptIsTheStartError)
{
    // Removed before the World is built, so the command finds no script and reports cannotStart
    // instead of starting anything.
    QFile::remove(script);
    World world;
    world.prompts.inputAnswers.push_back(QStringLiteral("ind.For"));
    world.form.MslItem->trigger();
    EXPECT_TRUE(world.programStarter.started.empty());
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {cannotStart});
}

TEST_F(CompileCommand, AScriptThatCannotStartIsTheStartError)
{
    World world;
    // The script exists here; the recording starter refuses the start, which must give the same
    // message as a missing script.
    world.programStarter.canStart = false;
    world.prompts.inputAnswers.push_back(QStringLiteral("ind.For"));
    world.form.MslItem->trigger();
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {cannotStart});
}

TEST_F(CompileCommand, ChangesNothingInTheWindowOrTheSession)
{
    // Runs once for each value of RuvuCase, building a fresh World each pass, so a start is
    // expected whatever the case.
    for (qint16 ruvuCase : {0, 1}) {
        World world;
        world.session.RuvuCase = ruvuCase;
        world.session.CurrentFileName = QStringLiteral("Ind.dat");
        world.form.setWindowTitle(QStringLiteral("Lotmara    Ind.dat"));
        world.form.Text1->show();
        world.prompts.inputAnswers.push_back(QStringLiteral("ind.For"));
        world.form.MslItem->trigger();
        EXPECT_EQ(world.programStarter.started.size(), 1u) << ruvuCase;
        EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.dat"));
        EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    Ind.dat"));
        EXPECT_TRUE(world.form.Text1->isVisibleTo(&world.form));
        // Image1 must stay hidden too, so the command shows nothing in place of Text1.
        EXPECT_FALSE(world.form.Image1->isVisibleTo(&world.form));
    }
}

TEST_F(CompileCommand, TheRealScriptGetsTheAnswerVerbatimAndNothingElseRuns)
{
    const QString record = folder.filePath(QStringLiteral("record.txt"));
    writeStandIn(script, record);
    // The shell reads the script: it need not be executable.
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner);

    World world;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QtProgramStarter starter(environment);
    // Every part comes from the World's fakes except the starter, so the only real step is
    // starting the program.
    Platform platform {world.prompts, world.screen, world.programEnd, starter, world.printer};
    const QString answer = QStringLiteral("a b; touch HACKED $(id)");
    world.prompts.inputAnswers.push_back(answer);

    // Called directly rather than through MslItem, so that the real starter can be passed in.
    compileSolverSource(platform);

    // The record is awaited as an optional; an empty one fails the test at the next line.
    const std::optional<StandInRun> run = waitForStandIn(record);
    ASSERT_TRUE(run.has_value());
    // The blanks, semicolon and $(...) in the answer reach the script as one argument, unchanged.
    EXPECT_EQ(run->arguments, QStringList {answer});
    // Both paths are compared in canonical form, so a temporary path reached through a symbolic
    // link still matches.
    EXPECT_EQ(run->folder, QDir(folder.path()).canonicalPath());
    EXPECT_TRUE(world.prompts.messages.empty());
    // Afterwards the folder holds only the script and the record, so no file named in the answer
    // was created.
    EXPECT_EQ(namesIn(folder.path()),
              (QStringList {QStringLiteral("Msl.sh"), QStringLiteral("record.txt")}));
}

} // namespace
