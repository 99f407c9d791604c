/*
 * Checks the main window's menu bar against fixed lists: each menu's entries in order as object
 * name and caption, separators and submenus included, and then how the two run items behave once a
 * case is confirmed. The describe helper turns a menu into lines that compare directly. A
 * parameterised suite uses one run item twice per case while the fakes in World count the programs
 * started and the messages shown.
 */
#include "world.h"

#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One line per entry of a menu: "name caption", "-" for a separator, "name >" for a submenu.
QStringList describe(const QMenu *menu)
{
    QStringList lines;
    for (const QAction *action : menu->actions()) {
        // Separators are tested first; a submenu entry gets " > " so it can be told from a plain
        // item with the same caption.
        if (action->isSeparator())
            lines << QStringLiteral("-");
        else if (action->menu())
            lines << action->objectName() + QStringLiteral(" > ") + action->text();
        else
            lines << action->objectName() + QLatin1Char(' ') + action->text();
    }
    return lines;
}

TEST(MenuBar, HasEveryMenuItemCaptionAndSeparatorInOrder)
{
    World world;
    QStringList titles;
    // The menu bar's own actions are the top-level menus; describe is then applied to each of
    // them.
    for (const QAction *action : world.form.menuBar()->actions())
        titles << action->objectName() + QLatin1Char(' ') + action->text();
    // Captions keep their & markers, so a moved access key also fails the test.
    EXPECT_EQ(titles, (QStringList {"FileItem &File", "RunItem &Run", "TextItem &Text",
                                    "GraphicItem &Graphics", "HelpItem &Help"}));

    EXPECT_EQ(describe(world.form.FileItem),
              (QStringList {"OpenItem &Open", "NewFileItem &New", "-", "Saveitem &Save",
                            "SaveAsItem Save &As...", "CloseFileItem &Close", "-",
                            "PrintItem &Print", "-", "ExitItem &Exit"}));
    EXPECT_EQ(describe(world.form.RunItem),
              (QStringList {"IndtItem Run &Pilu.Exe", "RuvuItem Run &Ruvu.Exe", "-",
                            "MslItem &Msl ind.For or Ruvu.For",
                            "ChangeExeItem &Change Application"}));
    EXPECT_EQ(describe(world.form.TextItem),
              (QStringList {"InputdataItem &Input data", "DenfDataItem &Denf Data",
                            "ResultDataItem &Result Data", "-", "OpenfileItem &Open A Text File",
                            "NewTextFileItem &New Text File", "-", "TextFontColor Text &Color",
                            "SizeItem Text &Size", "TextFontItem > Text &Font Name",
                            "FontStyleItem > &Text Font Style"}));
    // Submenus are checked through their own menus, since describe only names them in the parent.
    EXPECT_EQ(describe(world.form.TextFontItem),
              (QStringList {"FontArialItem Arial", "FontComicItem Comic Sans MS",
                            "FontCourierItem Courier New", "FontMsItem MS Sans Serif",
                            "FontTimesItem Times New Roman"}));
    EXPECT_EQ(describe(world.form.FontStyleItem),
              (QStringList {"StyleRegularItem Regular", "StyleItalicItem Italic",
                            "StyleBoldItem Bold", "StyleBoldItalicItem Bold Italic"}));
    EXPECT_EQ(describe(world.form.GraphicItem),
              (QStringList {"DensityItem &Density Functions", "CumfItem &Cumu Function",
                            "BidItem &Bidding Functions", "-",
                            "LoadItem &Load Exiting Graphics...", "NewGraphicsItem &New Graphics",
                            "-", "GraphPropertyItem &Graph Property"}));
    EXPECT_EQ(describe(world.form.HelpItem),
              (QStringList {"ReadMeItem &Read Me", "-", "AboutItem &About"}));
}

// Check marks come from confirming a case, so a fresh window has none.
TEST(MenuBar, RunItemsAreUncheckedBeforeACaseIsConfirmed)
{
    World world;
    EXPECT_FALSE(world.form.IndtItem->isChecked());
    EXPECT_FALSE(world.form.RuvuItem->isChecked());
}

// One row per case: which choose button is checked and what the Check data question gets.
struct RunItemCase
{
    const char *name;
    // Index into choose: 0 makes IndtItem the item used, 1 makes it RuvuItem.
    int chosenCase;
    // What the user does in the "Check data!" question; nothing closes it by its close box.
    FakePrompts::ModalAction checkData;
    std::size_t started; // programs started by the two uses
    // Messages recorded over both uses together.
    std::size_t messages;
    friend void PrintTo(const RunItemCase &c, std::ostream *out) { *out << c.name; }
};

class RunItemUsed : public testing::TestWithParam<RunItemCase>
{
};

// Using a run item runs what the Run button runs, and the item keeps the check mark that the
// case confirmation gave it, however often it is used.
TEST_P(RunItemUsed, KeepsItsCheckMarkAndRunsLikeTheRunButton)
{
    const RunItemCase &row = GetParam();
    World world;
    world.form.choose[std::size_t(row.chosenCase)]->setChecked(true);
    // An action that does nothing to the dialog shown by OK, so the confirmation goes through as
    // offered.
    world.prompts.modalActions.push_back([](QDialog &) {}); // the file-name confirmation
    world.form.OkButton_Click();
    QAction *used = row.chosenCase == 0 ? world.form.IndtItem : world.form.RuvuItem;
    QAction *other = row.chosenCase == 0 ? world.form.RuvuItem : world.form.IndtItem;
    ASSERT_TRUE(used->isChecked());

    // Two uses show that using the item toggles neither its check mark nor its enabled state.
    for (int use = 1; use <= 2; ++use) {
        SCOPED_TRACE(use);
        // A row with no action queues nothing for the question.
        if (row.checkData)
            world.prompts.modalActions.push_back(row.checkData);
        used->trigger();
        EXPECT_TRUE(used->isChecked());
        EXPECT_TRUE(used->isEnabled());
        EXPECT_FALSE(other->isChecked());
        EXPECT_FALSE(other->isEnabled());
    }
    EXPECT_EQ(world.programStarter.started.size(), row.started);
    EXPECT_EQ(world.prompts.messages.size(), row.messages);
}

// The independent case starts a program on both uses; Escape on Check data starts none; the
// affiliated case starts none and records two messages over the two uses.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunItemUsed,
    testing::Values(RunItemCase {"IndependentCaseStartsTheSolverEachTime", 0, nullptr, 2, 0},
                    RunItemCase {"IndependentCaseEscapeOnCheckData", 0,
                                 [](QDialog &dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
                                 0, 0},
                    RunItemCase {"AffiliatedCaseAnswersNotAvailable", 1, nullptr, 0, 2}),
    [](const testing::TestParamInfo<RunItemCase> &info) { return std::string(info.param.name); });

} // namespace
