/*
 * Checks in a table which elements each window command changes. Each row names a command, how to
 * run it, the Visibility column it must apply and, for some rows, the title it must set. Every row
 * runs twice, from a window with all elements shown and enabled and from one with all elements
 * hidden and disabled. A WindowState snapshot is taken before the command, and
 * Visibility::differences lists every element that ended up differing from what the column
 * expects, so an empty list means a pass. Two more tests cover the start column and check that the
 * comparison catches a stray change.
 */
#include "caseselection.h"
#include "checkdataform.h"
#include "scratchfolder.h"
#include "visibility.h"
#include "world.h"

#include <gtest/gtest.h>

#include <ostream>

#include <tuple>

namespace {

using Visibility::Column;

// The run command asks whether to check the input data first.
void answerNotToCheck(World &world)
{
    // The answer is queued before the command runs because the check dialog is modal and appears
    // in the middle of the call; the reference dynamic_cast throws if some other dialog comes up
    // instead.
    world.prompts.modalActions.push_back(
            [](QDialog &dialog) { dynamic_cast<CheckDataForm &>(dialog).Command2->click(); });
}

// The same one-line graph is written under all three graph file names, so every draw command has
// something to draw.
const QByteArray graphFile = "G\n2, 0, 1, 0\n\"Group 1\"\n2\n0 0\n2 1\nEND\n";

// One table row: a test name, a function that runs the command on a World, and the column of
// expected element states.
struct Command
{
    const char *name;
    void (*run)(World &);
    Column column;
    const char *caption; // for the columns whose caption names a file; nullptr for the others
};

// Prints a row by its name in failure messages and parameter lists.
void PrintTo(const Command &row, std::ostream *out)
{
    *out << row.name;
}

// Buttons are run through their handlers (a disabled button ignores a click); menu items are
// triggered, which also shows that they run their button's command.
const Command commands[] = {
        {"OkIndependentCase", [](World &w) { w.form.OkButton_Click(); }, Column::CaseConfirmed,
         "Lotmara   Narvo.exe"},
        {"OkAffiliatedCase",
         [](World &w) {
             // Checking the second chooser button before Ok is what selects the affiliated case.
             w.form.choose[1]->setChecked(true);
             w.form.OkButton_Click();
         },
         Column::CaseConfirmed, "Lotmara Ruvu.exe"},
        {"CloseFileItem", [](World &w) { w.form.CloseFileItem->trigger(); }, Column::Close,
         nullptr},
        {"AnotherButton", [](World &w) { w.form.AnotherButton_Click(); }, Column::BackToChooser,
         nullptr},
        {"ChangeExeItem", [](World &w) { w.form.ChangeExeItem->trigger(); },
         Column::BackToChooser, nullptr},
        {"InputDataButton", [](World &w) { w.form.InputDataButton_Click(); },
         Column::InputOrDenfView, "Lotmara    Ind.dat"},
        {"InputdataItem", [](World &w) { w.form.InputdataItem->trigger(); },
         Column::InputOrDenfView, "Lotmara    Ind.dat"},
        {"DenfDataButton", [](World &w) { w.form.DenfDataButton_Click(); },
         Column::InputOrDenfView, "Lotmara    Denf.dat"},
        {"DenfDataItem", [](World &w) { w.form.DenfDataItem->trigger(); },
         Column::InputOrDenfView, "Lotmara    Denf.dat"},
        {"ResultButton", [](World &w) { w.form.ResultButton_Click(); }, Column::ResultView,
         "Lotmara    Ind.out"},
        {"ResultDataItem", [](World &w) { w.form.ResultDataItem->trigger(); },
         Column::ResultView, "Lotmara    Ind.out"},
        {"ReadMeItem", [](World &w) { w.form.ReadMeItem->trigger(); }, Column::ReadMeView,
         nullptr},
        {"DistributionButton", [](World &w) { w.form.DistributionButton_Click(); },
         Column::GraphDrawn, "Lotmara    Density.bmp"},
        {"DensityItem", [](World &w) { w.form.DensityItem->trigger(); }, Column::GraphDrawn,
         "Lotmara    Density.bmp"},
        {"CumfButton", [](World &w) { w.form.CumfButton_Click(); }, Column::GraphDrawn,
         "Lotmara    Cumu.bmp"},
        {"CumfItem", [](World &w) { w.form.CumfItem->trigger(); }, Column::GraphDrawn,
         "Lotmara    Cumu.bmp"},
        {"BiddingButton", [](World &w) { w.form.BiddingButton_Click(); }, Column::GraphDrawn,
         "Lotmara    Bidding.bmp"},
        {"BidItem", [](World &w) { w.form.BidItem->trigger(); }, Column::GraphDrawn,
         "Lotmara    Bidding.bmp"},
        {"RunButton",
         [](World &w) {
             // Queued first for the same reason as in answerNotToCheck: the question appears while
             // the command runs.
             answerNotToCheck(w);
             w.form.RunButton_Click();
         },
         Column::Run, "Lotmara   Run Narvo.exe"},
        {"IndtItem",
         [](World &w) {
             answerNotToCheck(w);
             w.form.IndtItem->trigger();
         },
         Column::Run, "Lotmara   Run Narvo.exe"},
        {"RuvuItem",
         [](World &w) {
             answerNotToCheck(w);
             w.form.RuvuItem->trigger();
         },
         Column::Run, "Lotmara   Run Narvo.exe"},
};

class WindowModes : public testing::TestWithParam<std::tuple<Command, bool>>
{
};

// Each command sets exactly the elements of its column and leaves every other one as it was,
// whether the window had everything shown and enabled or hidden and disabled before.
TEST_P(WindowModes, CommandSetsExactlyTheElementsOfItsColumn)
{
    // The tuple from testing::Combine holds the command row and whether everything starts shown
    // and enabled.
    const auto &[command, shownAndEnabled] = GetParam();
    ScratchFolder folder;
    ASSERT_TRUE(folder.isValid());
    // Every file any command may open exists, each holding short text such as "text of Ind.dat".
    for (const char *file : {"Ind.dat", "Denf.dat", "Ind.out", "Readme.txt"})
        ASSERT_TRUE(folder.write(QString::fromLatin1(file), QByteArray("text of ") + file));
    for (const char *file : {"Density.dat", "Cumu.dat", "Bidding.dat"})
        ASSERT_TRUE(folder.write(QString::fromLatin1(file), graphFile));

    World world;
    // Case names are put into the session directly, so only the command under test runs through
    // the form.
    setIndependentCaseNames(world.session);
    // Both starting states are needed: from all shown, a hide the column demands is visible only
    // if the command really hides; from all hidden, the same holds for shows.
    Visibility::setEveryElement(world.form, shownAndEnabled);
    // Snapshot taken before the command; differences compares it against the state after the
    // command for elements the column leaves untouched.
    const Visibility::WindowState before(world.form);

    command.run(world);

    Visibility::Expected expected(command.column);
    // Only rows with a caption check the title; for the others, the expectation leaves the title
    // unchecked.
    if (command.caption)
        expected.caption(QString::fromLatin1(command.caption));
    // Comparing with an empty vector makes gtest print every difference line when the test fails.
    EXPECT_EQ(Visibility::differences(world.form, before, expected), std::vector<std::string> {});
    EXPECT_TRUE(world.prompts.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
        Commands, WindowModes, testing::Combine(testing::ValuesIn(commands), testing::Bool()),
        [](const testing::TestParamInfo<std::tuple<Command, bool>> &info) {
            // For example the run button started from a hidden window is named
            // RunButton_FromAllHidden; 21 rows times two states give 42 tests.
            return std::string(std::get<0>(info.param).name)
                    + (std::get<1>(info.param) ? "_FromAllShown" : "_FromAllHidden");
        });

TEST(WindowModes, StartUpSetsTheStartColumn)
{
    // Load::No builds the world without calling Form_Load, so the snapshot is the window before
    // loading.
    World world(World::Load::No);
    const Visibility::WindowState before(world.form);
    world.form.Form_Load();
    EXPECT_EQ(Visibility::differences(world.form, before, Visibility::Expected(Column::Start)),
              std::vector<std::string> {});
}

// The harness itself must see a wrong element: Close followed by a stray show of the graph
// surface is not Close.
TEST(WindowModes, TheTableCheckCatchesAnElementSetByMistake)
{
    World world;
    Visibility::setEveryElement(world.form, false);
    const Visibility::WindowState before(world.form);
    world.form.CloseFileItem_Click();
    // Picture1 is one stray; enabling SizeItem, which Close leaves alone, is the other. Exactly
    // these two lines must come back.
    world.form.Picture1->show();
    world.form.SizeItem->setEnabled(true);
    const std::vector<std::string> found =
            Visibility::differences(world.form, before, Visibility::Expected(Column::Close));
    EXPECT_EQ(found,
              (std::vector<std::string> {
                      "Picture1 (hide): hidden/disabled before, shown/disabled after",
                      "SizeItem (untouched): shown/disabled before, shown/enabled after"}));
}

} // namespace
