#include "checkdataform.h"
#include "inputfiles.h"
#include "qtprogramstarter.h"
#include "runcommands.h"
#include "scratchfolder.h"
#include "standin.h"
#include "world.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The session as the confirmation of the independent case leaves it.
void confirmIndependentCase(World &world)
{
    world.session.RuvuCase = 0;
    world.session.InputDataFile = QStringLiteral("Ind.dat");
    world.session.DenfDataFile = QStringLiteral("Denf.dat");
    world.session.OutputDataFile = QStringLiteral("Ind.out");
    world.session.DensityGraphFile = QStringLiteral("Density.dat");
    world.session.CumuGraphFile = QStringLiteral("Cumu.dat");
    world.session.BiddingGraphFile = QStringLiteral("Bidding.dat");
    world.session.CoreProgramFile = QStringLiteral("Narvo.exe");
    // This caption differs from the one a started run sets, "Lotmara   Run Narvo.exe", so a test
    // can tell whether the run changed it.
    world.form.setWindowTitle(QStringLiteral("Lotmara   Narvo.exe"));
    world.form.RunButton->setEnabled(true);
}

// A drawn graph and the text pane both on show, with every item that the run turns off on.
void showEverything(World &world)
{
    Form1 &form = world.form;
    for (QWidget *widget : std::initializer_list<QWidget *> {
                 form.remembersavelabel, form.SaveGraphButton, form.GraphPropertyButton,
                 form.Text1, form.Picture1, form.Image2})
        widget->show();
    for (int i = 0; i < 6; ++i) {
        form.TextColor[i]->show();
        form.LineNamLabel[i]->show();
    }
    // Hidden here so that the idle view showing it is a visible change.
    form.Image1->hide();
    for (QAction *item : {form.GraphPropertyItem, form.PrintItem, form.Saveitem, form.SaveAsItem})
        item->setEnabled(true);
    // A graph file's name, so each outcome shows whether the run replaced it: Started and Stopped
    // expect Narvo.exe, and NotAvailable expects it empty.
    world.session.CurrentFileName = QStringLiteral("Density.bmp");
}

bool resultAndDrawButtonsEnabled(const Form1 &form)
{
    return form.ResultButton->isEnabled() && form.BiddingButton->isEnabled()
            && form.DistributionButton->isEnabled() && form.CumfButton->isEnabled();
}

// Not the negation of resultAndDrawButtonsEnabled: a mix of enabled and disabled buttons fails
// both checks.
bool resultAndDrawButtonsDisabled(const Form1 &form)
{
    return !form.ResultButton->isEnabled() && !form.BiddingButton->isEnabled()
            && !form.DistributionButton->isEnabled() && !form.CumfButton->isEnabled();
}

// Whatever the outcome, the run leaves the idle workflow view.
void expectIdleWorkflowView(const Form1 &form)
{
    for (const QWidget *widget : std::initializer_list<const QWidget *> {
                 form.remembersavelabel, form.SaveGraphButton, form.GraphPropertyButton,
                 form.Text1, form.Picture1, form.Image2})
        EXPECT_FALSE(widget->isVisibleTo(&form)) << qPrintable(widget->objectName());
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(form.TextColor[i]->isVisibleTo(&form));
        EXPECT_FALSE(form.LineNamLabel[i]->isVisibleTo(&form));
    }
    EXPECT_TRUE(form.Image1->isVisibleTo(&form));
    EXPECT_FALSE(form.GraphPropertyItem->isEnabled());
    EXPECT_FALSE(form.PrintItem->isEnabled());
}

// CloseBox and NotAsked click no button; with CloseBox the dialog closes unanswered, and NotAsked
// marks rows where no question is shown.
enum class Answer { Yes, No, Cancel, CloseBox, NotAsked };
enum class InputFile { Fine, FailsRuleTwo, Missing };
// Started and StartFailed both record a start attempt; Stopped and NotAvailable record none.
enum class Outcome { Started, Stopped, StartFailed, NotAvailable };

struct RunCase
{
    const char *name;
    qint16 ruvuCase;
    // Put into CheckDataAnswer before the run, as an earlier answer would leave it.
    qint16 previousAnswer;
    qint16 previousDataError;
    Answer answer;
    InputFile inputFile;
    bool canStart;
    Outcome outcome;
    std::vector<RecordedMessage> messages;
    // DataError expected after the run; previousDataError is its value before.
    qint16 dataError;
};

void PrintTo(const RunCase &row, std::ostream *out)
{
    *out << row.name;
}

const RecordedMessage fineMessage {QStringLiteral("Everything seems fine!"),
                                   QStringLiteral("Lotmara"), MessageIcon::None};
const RecordedMessage rule2Message {
        QStringLiteral("Please input the data differently. Make: y(1,1) > y(2,1)"),
        QStringLiteral("Check data"), MessageIcon::Exclamation};
const RecordedMessage notProperMessage {
        QStringLiteral("The input data are not proper! Please check carefully!"),
        QStringLiteral("Check data"), MessageIcon::Exclamation};
const RecordedMessage fileErrorMessage {
        QStringLiteral("File Error! Please check data file carefully!"),
        QStringLiteral("Check data"), MessageIcon::Exclamation};
const RecordedMessage openFileMessage {QStringLiteral("File Error"), QStringLiteral("Open File"),
                                       MessageIcon::Exclamation};
const RecordedMessage notAvailableMessage {QStringLiteral("Not Available Now"),
                                           QStringLiteral("Lotmara"), MessageIcon::Exclamation};

class RunCommand : public testing::TestWithParam<RunCase>
{
};

TEST_P(RunCommand, FollowsItsStepsToTheEnd)
{
    const RunCase &row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    World world;
    confirmIndependentCase(world);
    world.session.RuvuCase = row.ruvuCase;
    world.session.CheckDataAnswer = row.previousAnswer;
    world.session.DataError = row.previousDataError;
    world.programStarter.canStart = row.canStart;
    // A Missing file is never written, but InputDataFile still names its path, so opening it fails
    // during the check.
    if (row.inputFile != InputFile::Missing) {
        QList<QByteArray> values = fineValues();
        // Setting group 2's Y1 field to 0.7 makes the check fail with rule2Message.
        if (row.inputFile == InputFile::FailsRuleTwo)
            values[groupField(2, Y1) - 1] = "0.7";
        writeFile(folder.filePath(QStringLiteral("Ind.dat")), inputFile(values));
    }
    world.session.InputDataFile = folder.filePath(QStringLiteral("Ind.dat"));
    // Runs when the question is shown modally. Yes, No and Cancel click Command1, Command2 and
    // Command3, and any other answer leaves the dialog to close unanswered.
    world.prompts.modalActions.push_back([&row](QDialog &dialog) {
        auto &question = dynamic_cast<CheckDataForm &>(dialog);
        if (row.answer == Answer::Yes)
            question.Command1->click();
        else if (row.answer == Answer::No)
            question.Command2->click();
        else if (row.answer == Answer::Cancel)
            question.Command3->click();
    });
    showEverything(world);
    // Kept to show the caption stays the same on every outcome except Started.
    const QString captionBefore = world.form.windowTitle();

    world.form.RunButton->click();

    expectIdleWorkflowView(world.form);
    EXPECT_EQ(world.prompts.messages, row.messages);
    EXPECT_EQ(world.session.DataError, row.dataError);
    std::vector<QString> questions;
    // Every row but NotAsked shows exactly one CheckDataForm.
    if (row.answer != Answer::NotAsked)
        questions.push_back(QStringLiteral("CheckDataForm"));
    EXPECT_EQ(world.prompts.modalDialogs, questions);
    const bool triedToStart =
            row.outcome == Outcome::Started || row.outcome == Outcome::StartFailed;
    std::vector<StartedProgram> started;
    if (triedToStart)
        started.push_back({QStringLiteral("Narvo.exe"),
                           {},
                           WindowStyle::NormalFocus,
                           QStringLiteral("Narvo.exe")});
    EXPECT_EQ(world.programStarter.started, started);

    switch (row.outcome) {
    case Outcome::Started:
        EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara   Run Narvo.exe"));
        EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Narvo.exe"));
        EXPECT_TRUE(resultAndDrawButtonsEnabled(world.form));
        EXPECT_FALSE(world.form.Saveitem->isEnabled());
        EXPECT_FALSE(world.form.SaveAsItem->isEnabled());
        break;
    case Outcome::NotAvailable:
        EXPECT_EQ(world.form.windowTitle(), captionBefore);
        EXPECT_EQ(world.session.CurrentFileName, QString());
        EXPECT_TRUE(resultAndDrawButtonsEnabled(world.form));
        EXPECT_FALSE(world.form.Saveitem->isEnabled());
        EXPECT_FALSE(world.form.SaveAsItem->isEnabled());
        break;
    case Outcome::Stopped:
    case Outcome::StartFailed:
        EXPECT_EQ(world.form.windowTitle(), captionBefore);
        // A stopped or failed run still sets CurrentFileName to the solver, keeps the caption,
        // leaves the result and draw buttons off, and leaves the save items as they were.
        EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Narvo.exe"));
        EXPECT_TRUE(resultAndDrawButtonsDisabled(world.form));
        EXPECT_TRUE(world.form.Saveitem->isEnabled()) << "Saveitem keeps its state";
        EXPECT_TRUE(world.form.SaveAsItem->isEnabled());
        break;
    }
}

// CloseBox falls back on the earlier answer in CheckDataAnswer. With 0 it acts as No and starts
// despite a failing file; with 1 it acts as Yes and stops at the check; with -1 it acts as Cancel.
// No skips the check, while Yes with fine data shows fineMessage before starting. Each row that
// reaches the start ends with DataError 0. A failed check sets it to 1, and Cancel keeps the
// earlier value.
INSTANTIATE_TEST_SUITE_P(
        Paths, RunCommand,
        testing::Values(
                RunCase {"NoStartsTheSolverAfterAFailedCheck", 0, 1, 1, Answer::No,
                         InputFile::FailsRuleTwo, true, Outcome::Started, {}, 0},
                RunCase {"YesWithFineDataStartsTheSolver", 0, 0, 1, Answer::Yes, InputFile::Fine,
                         true, Outcome::Started, {fineMessage}, 0},
                RunCase {"YesWithAFailedRuleStops", 0, 0, 0, Answer::Yes, InputFile::FailsRuleTwo,
                         true, Outcome::Stopped, {rule2Message, notProperMessage}, 1},
                RunCase {"YesWithoutAnInputFileStops", 0, 0, 0, Answer::Yes, InputFile::Missing,
                         true, Outcome::Stopped, {fileErrorMessage}, 1},
                RunCase {"CancelStops", 0, 0, 1, Answer::Cancel, InputFile::Fine, true,
                         Outcome::Stopped, {}, 1},
                RunCase {"CloseBoxBeforeTheFirstAnswerMeansNo", 0, 0, 1, Answer::CloseBox,
                         InputFile::FailsRuleTwo, true, Outcome::Started, {}, 0},
                RunCase {"CloseBoxRepeatsAnEarlierYes", 0, 1, 0, Answer::CloseBox,
                         InputFile::FailsRuleTwo, true, Outcome::Stopped,
                         {rule2Message, notProperMessage}, 1},
                RunCase {"CloseBoxRepeatsAnEarlierCancel", 0, -1, 0, Answer::CloseBox,
                         InputFile::Fine, true, Outcome::Stopped, {}, 0},
                RunCase {"SolverThatCannotStart", 0, 0, 0, Answer::No, InputFile::Fine, false,
                         Outcome::StartFailed, {openFileMessage}, 0},
                RunCase {"AffiliatedCaseIsNotAvailable", 1, 0, 0, Answer::NotAsked,
                         InputFile::Fine, true, Outcome::NotAvailable, {notAvailableMessage}, 0}),
        [](const testing::TestParamInfo<RunCase> &info) { return info.param.name; });

class RunMenuItem : public testing::TestWithParam<const char *>
{
};

// The Run menu's items do what the run button does: they start the solver of the session,
// whatever their captions name.
TEST_P(RunMenuItem, StartsTheSolverOfTheSession)
{
    World world;
    confirmIndependentCase(world);
    // A name other than Narvo.exe shows that the item starts the session's CoreProgramFile, not a
    // fixed program.
    world.session.CoreProgramFile = QStringLiteral("x.exe");
    // Found by object name, so an action that cannot be found fails the ASSERT instead of being
    // dereferenced.
    auto *item = world.form.findChild<QAction *>(QString::fromLatin1(GetParam()));
    ASSERT_NE(item, nullptr);
    world.prompts.modalActions.push_back(
            [](QDialog &dialog) { dynamic_cast<CheckDataForm &>(dialog).Command2->click(); });
    item->trigger();
    EXPECT_EQ(
        world.programStarter.started,
        (std::vector<StartedProgram> {
            {QStringLiteral("x.exe"), {}, WindowStyle::NormalFocus, QStringLiteral("x.exe")}}));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara   Run x.exe"));
    EXPECT_TRUE(resultAndDrawButtonsEnabled(world.form));
}

INSTANTIATE_TEST_SUITE_P(Items, RunMenuItem, testing::Values("IndtItem", "RuvuItem"));

TEST(RunCommand, EveryRunAsksAgainWithAFreshQuestion)
{
    World world;
    confirmIndependentCase(world);
    // Each pass scripts its own No answer on the same World.
    for (int run = 0; run < 2; ++run) {
        world.prompts.modalActions.push_back(
                [](QDialog &dialog) { dynamic_cast<CheckDataForm &>(dialog).Command2->click(); });
        world.form.RunButton->click();
    }
    EXPECT_EQ(world.prompts.modalDialogs.size(), 2u);
    EXPECT_EQ(world.programStarter.started.size(), 2u);
    // No CheckDataForm remains among the form's children after the two runs, so no question is
    // left behind from either one.
    EXPECT_TRUE(world.form.findChildren<CheckDataForm *>().isEmpty());
}

TEST(RunCommand, StartsTheRealSolverAndReturnsWhileItRuns)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString record = folder.filePath(QStringLiteral("record.txt"));
    const QString hold = folder.filePath(QStringLiteral("hold"));
    writeStandIn(folder.filePath(QStringLiteral("Narvo.exe")), record, hold);
    CurrentFolder current(folder.path());

    World world;
    confirmIndependentCase(world);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    QtProgramStarter starter(environment);
    Platform platform {world.prompts, world.screen, world.programEnd, starter, world.printer};
    world.prompts.modalActions.push_back(
            [](QDialog &dialog) { dynamic_cast<CheckDataForm &>(dialog).Command2->click(); });

    // Called directly so the real starter can be passed in.
    runCoreProgram(world.form, world.session, platform);

    // The solver waits for the hold file, which only comes now: the command did not wait.
    EXPECT_TRUE(resultAndDrawButtonsEnabled(world.form));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara   Run Narvo.exe"));
    EXPECT_TRUE(world.prompts.messages.empty());
    const std::optional<StandInRun> run = waitForStandIn(record);
    ASSERT_TRUE(run.has_value());
    EXPECT_FALSE(QFile::exists(record + QStringLiteral(".finished")));
    EXPECT_EQ(run->folder, QDir(folder.path()).canonicalPath());
    EXPECT_TRUE(run->arguments.isEmpty());
    writeFile(hold, "");
    EXPECT_TRUE(waitForFile(record + QStringLiteral(".finished")));
}

} // namespace
