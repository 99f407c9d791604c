/*
 * Tests the main window's case chooser: confirming the independent or affiliated case, the
 * CheckFileName dialog, and the state they leave in Session, captions and run items. A table of
 * CaseRow values drives the main test. Each row sets up earlier history, selects an option, and
 * queues input answers and a dialog action. It then compares the session names, RuvuCase, captions
 * and menu states. The remaining tests follow the order of events around the dialog, the return to
 * the chooser, a finished run and closing a document.
 */
#include "checkfilename.h"
#include "scratchfolder.h"
#include "world.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The names are listed in the order of the dialog's frames, so a row can give all seven as one
// list.
QStringList sessionNames(const Session &session)
{
    return {session.InputDataFile,    session.DenfDataFile,  session.OutputDataFile,
            session.DensityGraphFile, session.CumuGraphFile, session.BiddingGraphFile,
            session.CoreProgramFile};
}

const QStringList independentNames = {"Ind.dat",  "Denf.dat",    "Ind.out",  "Density.dat",
                                      "Cumu.dat", "Bidding.dat", "Narvo.exe"};

struct CaseRow
{
    const char *name;
    void (*before)(World &); // what happened before the case is confirmed
    int choose;              // the option selected when Ok is pressed
    QStringList answers;     // typed into the input boxes of the confirmation dialog
    void (*inDialog)(CheckFileName &);
    // These are the expected session names, in sessionNames order.
    QStringList names;
    qint16 ruvuCase;
    const char *caption;
    const char *runCaption;
    bool indtItem; // enabled and checked; RuvuItem the opposite
};

// Lets GoogleTest print a row by its name instead of its raw bytes when a case fails.
void PrintTo(const CaseRow &row, std::ostream *out)
{
    *out << row.name;
}

void nothing(World &) {}
void noAnswer(CheckFileName &) {}

// Rows with choose 0 confirm the independent case and expect CheckFileName once; rows with choose
// 1 expect no dialog, RuvuCase 1 and the Ruvu captions.
const CaseRow caseRows[] = {
        {"IndependentWithTheDefaultNames", nothing, 0, {}, noAnswer, independentNames, 0,
         "Lotmara   Narvo.exe", "Run Narvo.exe", true},
        {"IndependentWithTheProgramRenamed", nothing, 0, {" my.exe "},
         [](CheckFileName &dialog) { dialog.Option14->click(); },
         {"Ind.dat", "Denf.dat", "Ind.out", "Density.dat", "Cumu.dat", "Bidding.dat", "my.exe"}, 0,
         "Lotmara   my.exe", "Run my.exe", true},
        // An "&" in a program name is shown as typed, not as an access key.
        {"IndependentWithAnAmpersandInTheProgramName", nothing, 0, {"r&d.exe"},
         [](CheckFileName &dialog) { dialog.Option14->click(); },
         {"Ind.dat", "Denf.dat", "Ind.out", "Density.dat", "Cumu.dat", "Bidding.dat", "r&d.exe"},
         0, "Lotmara   r&d.exe", "Run r&&d.exe", true},
        {"IndependentAgainSetsTheDefaultsAnew",
         [](World &w) {
             // Stale names and a set RuvuCase must all give way to the defaults when the
             // independent case is confirmed again.
             w.session.InputDataFile = QStringLiteral("old.dat");
             w.session.CoreProgramFile = QStringLiteral("old.exe");
             w.session.RuvuCase = 1;
         },
         0, {}, noAnswer, independentNames, 0, "Lotmara   Narvo.exe", "Run Narvo.exe", true},
        {"AffiliatedAfterStartKeepsTheNamesEmpty", nothing, 1, {}, noAnswer,
         {"", "", "", "", "", "", ""}, 1, "Lotmara Ruvu.exe", "Run Ruvu.exe", false},
        {"AffiliatedAfterAnIndependentSessionKeepsItsNames",
         [](World &w) {
             // Confirms the independent case once with Denf.dat renamed to Other.dat, then returns
             // to the chooser, so the affiliated case starts from names that are not the defaults.
             w.prompts.inputAnswers = {QStringLiteral("Other.dat")};
             w.prompts.modalActions.push_back([](QDialog &dialog) {
                 static_cast<CheckFileName &>(dialog).Option3->click();
             });
             w.form.OkButton_Click();
             w.form.AnotherButton_Click();
         },
         1, {}, noAnswer,
         {"Ind.dat", "Other.dat", "Ind.out", "Density.dat", "Cumu.dat", "Bidding.dat",
          "Narvo.exe"},
         1, "Lotmara Ruvu.exe", "Run Ruvu.exe", false},
};

class CaseTable : public testing::TestWithParam<CaseRow>
{
};

TEST_P(CaseTable, ConfirmingTheCaseSetsItsNamesCaptionsAndRunItems)
{
    const CaseRow &row = GetParam();
    World world;
    row.before(world);
    // Only dialogs opened by this confirmation count, because before may already have opened one.
    const std::size_t dialogsBefore = world.prompts.modalDialogs.size();
    world.form.choose[row.choose]->setChecked(true);
    for (const QString &answer : row.answers)
        world.prompts.inputAnswers.push_back(answer);
    auto *inDialog = row.inDialog;
    // inDialog acts on the dialog once it is shown, and any input box its clicks open takes the
    // answers queued above.
    world.prompts.modalActions.push_back(
            [inDialog](QDialog &dialog) { inDialog(static_cast<CheckFileName &>(dialog)); });

    world.form.OkButton->click();

    EXPECT_EQ(sessionNames(world.session), row.names);
    EXPECT_EQ(world.session.RuvuCase, row.ruvuCase);
    EXPECT_EQ(world.form.windowTitle(), QString::fromLatin1(row.caption));
    EXPECT_EQ(world.form.RunButton->text(), QString::fromLatin1(row.runCaption));
    EXPECT_EQ(world.form.IndtItem->isEnabled(), row.indtItem);
    EXPECT_EQ(world.form.IndtItem->isChecked(), row.indtItem);
    EXPECT_EQ(world.form.RuvuItem->isEnabled(), !row.indtItem);
    EXPECT_EQ(world.form.RuvuItem->isChecked(), !row.indtItem);
    const std::vector<QString> shown(world.prompts.modalDialogs.begin() + long(dialogsBefore),
                                     world.prompts.modalDialogs.end());
    // Only the independent case shows a dialog, and exactly one.
    EXPECT_EQ(shown, row.ruvuCase == 0 ? std::vector<QString> {"CheckFileName"}
                                       : std::vector<QString> {});
    // No row may raise a message box.
    EXPECT_TRUE(world.prompts.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseTable, testing::ValuesIn(caseRows),
                         [](const testing::TestParamInfo<CaseRow> &info) {
                             // The row name becomes the test name suffix, so every name must be
                             // unique and use only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

// The names are set and the run items switched before the dialog opens; the captions follow
// only once it has closed.
TEST(CaseSelection, TheDialogSeesTheDefaultsAndTheCaptionsWaitForIt)
{
    World world;
    bool checked = false;
    world.prompts.modalActions.push_back([&world, &checked](QDialog &dialog) {
        EXPECT_EQ(dialog.parentWidget(), &world.form);
        EXPECT_EQ(sessionNames(world.session), independentNames);
        EXPECT_TRUE(world.form.IndtItem->isChecked());
        EXPECT_EQ(world.session.RuvuCase, 0);
        EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Welcom Lotmara"));
        EXPECT_EQ(world.form.RunButton->text(), QStringLiteral("Run"));
        checked = true;
    });
    world.form.OkButton_Click();
    EXPECT_TRUE(checked);
}

TEST(CaseSelection, BackToTheChooserPreselectsTheOtherCase)
{
    World world;
    world.form.OkButton_Click();
    // Returning after the independent case preselects the affiliated option. ChangeExeItem after
    // the affiliated case preselects the independent one, while RuvuCase keeps 1 until the next
    // Ok.
    world.form.AnotherButton->click();
    EXPECT_TRUE(world.form.choose[1]->isChecked());
    EXPECT_FALSE(world.form.choose[0]->isChecked());

    world.form.OkButton->click();
    world.form.ChangeExeItem->trigger();
    EXPECT_TRUE(world.form.choose[0]->isChecked());
    EXPECT_FALSE(world.form.choose[1]->isChecked());
    EXPECT_EQ(world.session.RuvuCase, 1);
}

TEST(CaseSelection, BackToTheChooserKeepsTheNamesAndDropsTheDocument)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.write(QStringLiteral("Ind.dat"), "30 2\n"));
    World world;
    world.form.OkButton_Click();
    world.form.InputDataButton_Click();
    ASSERT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.dat"));

    // Going back drops the open document but keeps the confirmed names and RuvuCase.
    world.form.AnotherButton_Click();
    EXPECT_EQ(sessionNames(world.session), independentNames);
    EXPECT_EQ(world.session.RuvuCase, 0);
    EXPECT_TRUE(world.session.CurrentFileName.isEmpty());
    EXPECT_TRUE(world.prompts.messages.empty());
}

// After a run the result and draw buttons are enabled; back at the chooser they are disabled
// again and stay so after the next confirmation, while the Text and Graphics menus still reach
// the result view and the draw commands.
TEST(CaseSelection, ResultAndDrawButtonsStayDisabledAfterReturningButTheMenusReachThem)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.write(QStringLiteral("Ind.out"), "result of an earlier run\n"));
    World world;
    world.form.OkButton_Click();
    for (QPushButton *button : {world.form.ResultButton, world.form.DistributionButton,
                                world.form.CumfButton, world.form.BiddingButton})
        button->setEnabled(true); // as a run leaves them

    world.form.AnotherButton_Click();
    world.form.choose[0]->setChecked(true);
    // Confirming the independent case again must not re-enable the buttons.
    world.form.OkButton_Click();

    for (QPushButton *button : {world.form.ResultButton, world.form.DistributionButton,
                                world.form.CumfButton, world.form.BiddingButton})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_TRUE(isMenuEnabled(world.form.TextItem));
    EXPECT_TRUE(isMenuEnabled(world.form.GraphicItem));
    for (QAction *item : {world.form.ResultDataItem, world.form.DensityItem, world.form.CumfItem,
                          world.form.BidItem})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();

    // The menu still opens the earlier Ind.out, and its text goes into Text1.
    world.form.ResultDataItem->trigger();
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("result of an earlier run\n"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    Ind.out"));
}

TEST(CaseSelection, CloseKeepsTheNameInForceAndTheStateOfSave)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.write(QStringLiteral("Denf.dat"), "0.5\n"));
    World world;
    world.form.OkButton_Click();
    world.form.DenfDataButton->click();
    ASSERT_TRUE(world.form.Saveitem->isEnabled());

    // Close leaves Saveitem as it was, disables SaveAsItem, keeps the name and resets the caption
    // to "Lotmara" alone, with no message or input box.
    world.form.CloseFileItem->trigger();
    EXPECT_TRUE(world.form.Saveitem->isEnabled());
    EXPECT_FALSE(world.form.SaveAsItem->isEnabled());
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Denf.dat"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara"));
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_TRUE(world.prompts.inputs.empty());
}

} // namespace
