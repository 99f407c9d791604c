/*
 * Checks CheckFileName, a dialog of seven yes/no frames about the file names that the independent
 * case sets. When a No option becomes checked, it asks through FakePrompts for a name, offering
 * the one in force, and stores the trimmed answer in the matching session field. Yes and Ok leave
 * the names as they are. The questions table ties each frame to its title, its two options, its
 * prompt and the name it changes, and the parameterized tests run over every row.
 */
#include "caseselection.h"
#include "checkfilename.h"
#include "fakeprompts.h"
#include "session.h"
#include "twipsplacer.h"

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The session as the independent case sets it before the dialog is shown.
Session independentNames()
{
    Session session;
    setIndependentCaseNames(session);
    return session;
}

// The order matches Question::name: input, denf, output, density graph, cumu graph, bidding graph,
// core program.
QStringList names(const Session &session)
{
    return {session.InputDataFile,    session.DenfDataFile,  session.OutputDataFile,
            session.DensityGraphFile, session.CumuGraphFile, session.BiddingGraphFile,
            session.CoreProgramFile};
}

struct Question
{
    const char *frame;
    const char *text;
    const char *yes;
    const char *no;
    const char *prompt;
    int name; // index into names()
};

void PrintTo(const Question &row, std::ostream *out)
{
    *out << row.frame;
}

const char *const usePrompt = "Please input the file you want to use:";
const char *const openPrompt = "Please input the file you want to open:";

// Which of a frame's two options means Yes differs from frame to frame, so each row names both;
// Frame4 and Frame5 use the open prompt, the rest the use prompt.
const Question questions[] = {
        {"Frame1", "Is the input data file ind.dat?", "Option2", "Option1", usePrompt, 0},
        {"Frame2", "Is the denf data file Denf.dat?", "Option4", "Option3", usePrompt, 1},
        {"Frame3", "Is the output data file ind.out?", "Option5", "Option6", usePrompt, 2},
        {"Frame4", "Is the density graph data file Density.dat?", "Option8", "Option7", openPrompt,
         3},
        {"Frame5", "Is the cumu graph data file  cumu.dat?", "Option10", "Option9", openPrompt, 4},
        {"Frame6", "Is the bidding graph data file bidding.dat?", "Option12", "Option11",
         usePrompt, 5},
        {"Frame7", "Is the core program file Narvo.exe?", "Option13", "Option14", usePrompt, 6},
};

class CheckFileNameTest : public testing::Test
{
protected:
    QRadioButton *option(const char *name) const
    {
        // EXPECT rather than ASSERT, since fatal assertions work only in functions returning void;
        // a missing option comes back as nullptr.
        auto *button = dialog.findChild<QRadioButton *>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }

    // Members are built in declaration order, so the dialog receives a session, prompts and placer
    // that already exist.
    Session session = independentNames();
    FakePrompts prompts;
    TwipsPlacer placer {15, 15};
    CheckFileName dialog {session, prompts, placer};
};

TEST_F(CheckFileNameTest, AsksSevenQuestionsWithEveryYesSelected)
{
    EXPECT_EQ(dialog.objectName(), QStringLiteral("CheckFileName"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Check File Name"));
    EXPECT_EQ(dialog.Command1->text(), QStringLiteral("Ok"));
    const QRect client(QPoint(0, 0), dialog.size());
    for (const Question &question : questions) {
        auto *frame = dialog.findChild<QGroupBox *>(QString::fromLatin1(question.frame));
        ASSERT_NE(frame, nullptr) << question.frame;
        EXPECT_EQ(frame->title(), QString::fromLatin1(question.text));
        // Each frame must lie inside the dialog, and further down each No option inside its frame.
        EXPECT_TRUE(client.contains(frame->geometry())) << question.frame;
        QRadioButton *yes = option(question.yes);
        QRadioButton *no = option(question.no);
        EXPECT_EQ(yes->parentWidget(), frame);
        EXPECT_EQ(no->parentWidget(), frame);
        EXPECT_EQ(yes->text(), QStringLiteral("Yes"));
        EXPECT_EQ(no->text(), QStringLiteral("No"));
        EXPECT_TRUE(yes->isChecked()) << question.yes;
        EXPECT_FALSE(no->isChecked()) << question.no;
        EXPECT_TRUE(QRect(QPoint(0, 0), frame->size()).contains(no->geometry()));
    }
    EXPECT_TRUE(client.contains(dialog.Command1->geometry()));
    // Building the dialog asks nothing.
    EXPECT_TRUE(prompts.inputs.empty());
}

class NoOption : public CheckFileNameTest, public testing::WithParamInterface<Question>
{
};

// "No" asks at once, offering the name in force, and stores the answer without its blanks;
// the other six names stay.
TEST_P(NoOption, AsksForTheNameAndStoresItTrimmed)
{
    const Question &question = GetParam();
    QStringList expected = names(session);
    const QString offered = expected[question.name];
    // The inner blank stays; only the outer blanks are dropped.
    expected[question.name] = QStringLiteral("my dir/my.file");
    prompts.inputAnswers = {QStringLiteral("  my dir/my.file  ")};

    option(question.no)->click();

    ASSERT_EQ(prompts.inputs.size(), 1u);
    EXPECT_EQ(prompts.inputs[0],
              (RecordedInput {QString::fromLatin1(question.prompt), "Check File", offered}));
    EXPECT_EQ(names(session), expected);
    EXPECT_TRUE(option(question.no)->isChecked());
    EXPECT_FALSE(option(question.yes)->isChecked());
}

TEST_P(NoOption, AnEmptyOrCancelledAnswerKeepsTheName)
{
    const Question &question = GetParam();
    const QStringList before = names(session);
    // Two queued answers, a null string and blanks only; the third No finds none left, which the
    // test counts as cancelled.
    prompts.inputAnswers = {QString(), QStringLiteral("   ")};

    option(question.no)->click(); // empty answer
    // Yes is clicked between the No clicks so that each No becomes checked anew and asks again;
    // clicking a No that is already checked asks nothing, as the test below shows.
    option(question.yes)->click();
    option(question.no)->click(); // blanks only
    option(question.yes)->click();
    option(question.no)->click(); // cancelled

    EXPECT_EQ(prompts.inputs.size(), 3u);
    EXPECT_EQ(names(session), before);
    // The No stays selected though no name was taken.
    EXPECT_TRUE(option(question.no)->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Frames, NoOption, testing::ValuesIn(questions),
                         [](const testing::TestParamInfo<Question> &info) {
                             return std::string(info.param.frame);
                         });

TEST_F(CheckFileNameTest, YesAsksNothingAndASelectedNoAsksOnlyOnce)
{
    prompts.inputAnswers = {QStringLiteral("first.exe"), QStringLiteral("second.exe")};
    // Option13 is Frame7's Yes and starts checked, so clicking it asks nothing.
    dialog.Option13->click();
    EXPECT_TRUE(prompts.inputs.empty());

    dialog.Option14->click();
    dialog.Option14->click();
    EXPECT_EQ(prompts.inputs.size(), 1u);
    EXPECT_EQ(session.CoreProgramFile, QStringLiteral("first.exe"));

    // Back to "Yes" and "No" again: the box offers the name entered before.
    dialog.Option13->click();
    EXPECT_EQ(session.CoreProgramFile, QStringLiteral("first.exe"));
    dialog.Option14->click();
    ASSERT_EQ(prompts.inputs.size(), 2u);
    // The second prompt offers first.exe, the name now in force, and its answer replaces it.
    EXPECT_EQ(prompts.inputs[1].defaultText, QStringLiteral("first.exe"));
    EXPECT_EQ(session.CoreProgramFile, QStringLiteral("second.exe"));
}

TEST_F(CheckFileNameTest, OkClosesTheDialogAndKeepsTheDefaults)
{
    // Runs while showModal has the dialog up; clicking Ok must hide it.
    prompts.modalActions.push_back([](QDialog &shown) {
        static_cast<CheckFileName &>(shown).Command1->click();
        EXPECT_FALSE(shown.isVisible());
    });
    prompts.showModal(dialog);
    // Compared with a freshly set session, which shows that Ok changed no name.
    EXPECT_EQ(names(session), names(independentNames()));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(CheckFileNameTest, TheCloseBoxKeepsWhatWasEntered)
{
    prompts.inputAnswers = {QStringLiteral("Other.dat")};
    prompts.modalActions.push_back(
            [](QDialog &shown) { static_cast<CheckFileName &>(shown).Option3->click(); });
    prompts.showModal(dialog); // closed through its close box after the action
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(session.DenfDataFile, QStringLiteral("Other.dat"));
}

} // namespace
