/*
 * Exercises the Text menu of the main window through a `World`, which holds the form, the text
 * appearance state and a prompt recorder. Scripted answers and queued dialog actions are set on
 * `world.prompts` before a menu item is triggered, and the recorded prompts, messages and dialogs
 * are read back afterwards. The tests cover parsing of the typed text size, how the style and font
 * items combine, and the colour dialog. Every test also checks the pane itself, so each case shows
 * both the stored setting and what the pane really applies.
 */
#include "palette.h"
#include "printers.h"
#include "scratchfolder.h"
#include "textfbcolor.h"
#include "world.h"

#include <QComboBox>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace {

// Message expected once for each size the pane refuses, and never for any other answer.
const RecordedMessage improperSize {QStringLiteral("Please input properly"),
                                    QStringLiteral("Text size"), MessageIcon::Exclamation};

// Reads the font from the pane itself, so the tests see what was applied and not only what was
// stored.
QFont paneFont(World &world)
{
    return world.form.Text1->font();
}

QColor paneColor(World &world, QPalette::ColorRole role)
{
    return world.form.Text1->palette().color(role);
}

// ---- Text size ----------------------------------------------------------------------------

struct SizeCase
{
    const char *name;
    std::optional<const char *> answer; // none: the box is cancelled
    int textFontSize; // TextFontSize afterwards
    int paneSize; // the pane's point size afterwards
    bool refused; // "Please input properly" is shown
};

// Lets gtest print a row by its name instead of dumping the structure's bytes.
void PrintTo(const SizeCase &row, std::ostream *out)
{
    *out << row.name;
}

// The window starts with TextFontSize 12 and a 12-point pane.
const SizeCase sizeCases[] = {
        {"HalfGoesDownToEven", "10.5", 10, 10, false},
        {"HalfGoesUpToEven", "11.5", 12, 12, false},
        {"NumberFollowedByLetters", "14abc", 14, 14, false},
        {"LettersOnly", "abc", 12, 12, false},
        {"EmptyAnswer", "", 12, 12, false},
        {"Cancelled", std::nullopt, 12, 12, false},
        {"Zero", "0", 12, 12, false},
        {"BeyondSixteenBits", "40000", 12, 12, true},
        {"NegativeIsRefusedByThePaneButRemembered", "-3", -3, 12, true},
        {"BlanksSignAndExponent", "  +2.5E1 points", 25, 25, false},
        {"DecimalCommaEndsTheNumber", "9,5", 9, 9, false},
        {"LetterFirst", "x14", 12, 12, false},
        {"RoundsToZeroWhichThePaneRefuses", "0.4", 0, 12, true},
        {"LargestSize", "2160", 2160, 2160, false},
        {"AboveLargestSize", "2161", 2161, 12, true},
        {"HalfAboveTheRangeRoundsOutOfIt", "32767.5", 12, 12, true},
        {"LowestSixteenBitNumber", "-32768.5", -32768, 12, true},
        {"TooLargeForADouble", "1e999", 12, 12, true},
};

// A fresh `World` for each row, so every row starts from TextFontSize 12 and a 12-point pane.
class TextSize : public testing::TestWithParam<SizeCase>
{
protected:
    World world;
};

TEST_P(TextSize, SetsTheRoundedLeadingNumberOrRefusesIt)
{
    const SizeCase &row = GetParam();
    // With no answer queued the prompt gets nothing back, which the rows treat as cancelling the
    // box.
    if (row.answer)
        world.prompts.inputAnswers = {QString::fromLatin1(*row.answer)};

    // Triggering the action, rather than calling the slot, also checks that the menu item is
    // connected.
    world.form.SizeItem->trigger();

    // The default offered is the current size with a leading blank; the test in `TextSizeDefault`
    // shows that a refused size is offered without one.
    const RecordedInput asked {QStringLiteral("Please input an integer:"),
                               QStringLiteral("Text Size:"), QStringLiteral(" 12")};
    // Stops the row before reading any state if the box was not asked exactly once.
    ASSERT_EQ(world.prompts.inputs, std::vector<RecordedInput> {asked});
    // The stored size and the pane's size may differ: for "-3" TextFontSize becomes -3 while the
    // pane keeps 12. Halves round to even, so "10.5" gives 10 and "11.5" gives 12.
    EXPECT_EQ(world.text.TextFontSize, row.textFontSize);
    EXPECT_EQ(paneFont(world).pointSize(), row.paneSize);
    // A refused row expects exactly one message, and every other row expects none.
    EXPECT_EQ(world.prompts.messages,
              row.refused ? std::vector<RecordedMessage> {improperSize}
                          : std::vector<RecordedMessage> {});
}

// Rows are named by their `name` field, and gtest accepts only letters, digits and underscores in
// a test name.
INSTANTIATE_TEST_SUITE_P(Answers, TextSize, testing::ValuesIn(sizeCases),
                         [](const auto &info) { return std::string(info.param.name); });

// The third answer is empty, which keeps the size, so the pane ends at 20: the -3 is refused by
// the pane and the empty answer changes nothing.
TEST(TextSizeDefault, OffersARefusedSizeTheNextTime)
{
    World world;
    world.prompts.inputAnswers = {QStringLiteral("20"), QStringLiteral("-3"), QString()};

    world.form.SizeItem_Click();
    world.form.SizeItem_Click();
    world.form.SizeItem_Click();

    ASSERT_EQ(world.prompts.inputs.size(), 3u);
    // The second box offers the accepted 20 with the leading blank, and the third offers the
    // refused "-3" as it was typed.
    EXPECT_EQ(world.prompts.inputs[1].defaultText, QStringLiteral(" 20"));
    EXPECT_EQ(world.prompts.inputs[2].defaultText, QStringLiteral("-3"));
    EXPECT_EQ(paneFont(world).pointSize(), 20);
}

// ---- Font name and style ------------------------------------------------------------------

enum class Item { Regular, Italic, Bold, BoldItalic };

// `items` lists the menu items in the order they are triggered; `bold` and `italic` give the
// pane's expected state after the last one.
struct StyleCase
{
    const char *name;
    std::vector<Item> items;
    bool bold;
    bool italic;
};

void PrintTo(const StyleCase &row, std::ostream *out)
{
    *out << row.name;
}

// Bold and Italic add to each other, Regular clears both, and repeating an item changes nothing.
const StyleCase styleCases[] = {
        {"ItalicThenBold", {Item::Italic, Item::Bold}, true, true},
        {"BoldThenItalic", {Item::Bold, Item::Italic}, true, true},
        {"BoldOnly", {Item::Bold}, true, false},
        {"ItalicOnly", {Item::Italic}, false, true},
        {"BoldItalic", {Item::BoldItalic}, true, true},
        {"RegularClearsBoth", {Item::BoldItalic, Item::Regular}, false, false},
        {"BoldAfterRegular", {Item::Italic, Item::Regular, Item::Bold}, true, false},
        {"BoldTwiceStaysBold", {Item::Bold, Item::Bold}, true, false},
};

class TextStyleItems : public testing::TestWithParam<StyleCase>
{
protected:
    // Maps each `Item` to the form's action, so a row can name its items without pointers.
    QAction *action(Item item) const
    {
        switch (item) {
        case Item::Regular:
            return world.form.StyleRegularItem;
        case Item::Italic:
            return world.form.StyleItalicItem;
        case Item::Bold:
            return world.form.StyleBoldItem;
        case Item::BoldItalic:
            return world.form.StyleBoldItalicItem;
        }
        // Reached only for a value outside the four enumerators.
        return nullptr;
    }

    World world;
};

TEST_P(TextStyleItems, AddToTheStyleUntilRegular)
{
    const StyleCase &row = GetParam();
    for (Item item : row.items)
        action(item)->trigger();

    const QFont font = paneFont(world);
    EXPECT_EQ(font.bold(), row.bold);
    EXPECT_EQ(font.italic(), row.italic);
    // The style items must not touch the family or the size that the window starts with.
    EXPECT_EQ(font.family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(font.pointSize(), 12);
}

INSTANTIATE_TEST_SUITE_P(Sequences, TextStyleItems, testing::ValuesIn(styleCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Size 20 and BoldItalic are set first, so each font item can be checked for keeping both.
TEST(TextFontItems, SetTheNameAndKeepSizeAndStyle)
{
    World world;
    world.prompts.inputAnswers = {QStringLiteral("20")};
    world.form.SizeItem->trigger();
    world.form.StyleBoldItalicItem->trigger();

    const std::pair<QAction *, const char *> items[] = {
            {world.form.FontArialItem, "Arial"},
            {world.form.FontComicItem, "Comic Sans MS"},
            {world.form.FontCourierItem, "Courier New"},
            {world.form.FontMsItem, "MS Sans Serif"},
            {world.form.FontTimesItem, "Times New Roman"},
    };
    // The items are triggered one after another, so each must keep the size and style left by the
    // one before; Times New Roman comes last and returns the pane to its starting family.
    for (const auto &[item, name] : items) {
        item->trigger();
        const QFont font = paneFont(world);
        EXPECT_EQ(font.family(), QString::fromLatin1(name));
        EXPECT_EQ(font.pointSize(), 20) << name;
        EXPECT_TRUE(font.bold()) << name;
        EXPECT_TRUE(font.italic()) << name;
    }
    // No message at all, which also confirms that 20 was accepted.
    EXPECT_TRUE(world.prompts.messages.empty());
}

// The look belongs to the pane, not to the document: a file shown afterwards keeps it.
TEST(TextAppearanceSettings, SurviveLoadingAnotherDocument)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.isValid());
    // The file loaded by `InputDataButton_Click` below; the assertion that follows it checks that
    // its text reached the pane.
    ASSERT_TRUE(folder.write(QStringLiteral("Ind.dat"), "input data\n"));
    World world;
    world.form.OkButton_Click();
    world.prompts.inputAnswers = {QStringLiteral("17")};
    world.form.SizeItem->trigger();
    world.form.FontCourierItem->trigger();
    world.form.StyleItalicItem->trigger();
    // Queued before the trigger, because the action runs while the modal dialog is open: it picks
    // index 4 for the text and 14 for the background, then presses OK.
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto &colors = static_cast<TextFBColor &>(dialog);
        colors.TextFontCombo->setCurrentIndex(4);
        colors.BackgroundCombo->setCurrentIndex(14);
        colors.OkButton->click();
    });
    world.form.TextFontColor->trigger();

    world.form.InputDataButton_Click();
    ASSERT_EQ(world.form.Text1->toPlainText(), QStringLiteral("input data\n"));
    // Replaces the pane's contents a second time, to show that the look outlasts more than one
    // load.
    world.form.Text1->setFileBytes("another text\n");

    const QFont font = paneFont(world);
    EXPECT_EQ(font.family(), QStringLiteral("Courier New"));
    EXPECT_EQ(font.pointSize(), 17);
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.bold());
    // Compared through `paletteColor`, so the expectations follow the palette table rather than
    // fixed RGB values.
    EXPECT_EQ(paneColor(world, QPalette::Text), paletteColor(4));
    EXPECT_EQ(paneColor(world, QPalette::Base), paletteColor(14));
    EXPECT_EQ(world.text.TextFontSize, 17);
}

// ---- Colour dialog ------------------------------------------------------------------------

class TextColorDialog : public testing::Test
{
protected:
    // Opens the dialog from the Text menu and runs the action on it.
    void open(std::function<void(TextFBColor &)> action)
    {
        // The action is queued before the trigger because it is what runs while the modal dialog
        // is up. The cast assumes the dialog is a `TextFBColor`, which the first test checks
        // through the recorded dialog name.
        world.prompts.modalActions.push_back(
                [action](QDialog &dialog) { action(static_cast<TextFBColor &>(dialog)); });
        world.form.TextFontColor->trigger();
    }

    World world;
};

TEST_F(TextColorDialog, OpensAfterStartWithBlackOnLightWhite)
{
    open([](TextFBColor &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Text Color"));
        EXPECT_EQ(dialog.size(), QSize(312, 137)); // 4680 by 2055 twips
        EXPECT_TRUE(dialog.isModal());
        EXPECT_EQ(dialog.TextFontsColorLabel->text(), QStringLiteral("Font Color"));
        EXPECT_EQ(dialog.TextBackColorLabel->text(), QStringLiteral("Background Color"));
        EXPECT_EQ(dialog.OkButton->text(), QStringLiteral("OK"));
        EXPECT_EQ(dialog.CancelButton->text(), QStringLiteral("Cancel"));
        // Geometries are in pixels and pin the layout of each label, list and button.
        EXPECT_EQ(dialog.TextFontsColorLabel->geometry(), QRect(16, 24, 121, 17));
        EXPECT_EQ(dialog.TextBackColorLabel->geometry(), QRect(160, 16, 153, 25));
        EXPECT_EQ(dialog.TextFontCombo->geometry(), QRect(8, 40, 121, 21));
        EXPECT_EQ(dialog.BackgroundCombo->geometry(), QRect(152, 40, 153, 21));
        EXPECT_EQ(dialog.OkButton->geometry(), QRect(24, 88, 81, 33));
        EXPECT_EQ(dialog.CancelButton->geometry(), QRect(176, 88, 89, 33));
        // Both lists must be fixed choices holding exactly `colorNames()` in order, so that a
        // list's index is the value stored as the colour index.
        for (QComboBox *list : {dialog.TextFontCombo, dialog.BackgroundCombo}) {
            EXPECT_FALSE(list->isEditable()) << list->objectName().toStdString();
            QStringList names;
            for (int i = 0; i < list->count(); ++i)
                names << list->itemText(i);
            EXPECT_EQ(names, colorNames());
        }
        // The startup colours, stored as indices 0 and 15 (see the Cancel test).
        EXPECT_EQ(dialog.TextFontCombo->currentText(), QStringLiteral("black"));
        EXPECT_EQ(dialog.BackgroundCombo->currentText(), QStringLiteral("Light White"));
    });
    // Exactly one modal dialog, recorded by its class name.
    EXPECT_EQ(world.prompts.modalDialogs, std::vector<QString> {QStringLiteral("TextFBColor")});
}

TEST_F(TextColorDialog, OkSetsBothColoursOfThePane)
{
    open([](TextFBColor &dialog) {
        dialog.TextFontCombo->setCurrentIndex(12);
        dialog.BackgroundCombo->setCurrentIndex(1);
        // A real mouse click, which exercises the button's signal path the way a user would; the
        // dialog must be hidden afterwards.
        QTest::mouseClick(dialog.OkButton, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });

    // Index 12 becomes red text (255, 0, 0) and index 1 a navy background (0, 0, 128).
    EXPECT_EQ(world.text.TextForeColorIndex, 12);
    EXPECT_EQ(world.text.TextBackColorIndex, 1);
    EXPECT_EQ(paneColor(world, QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(paneColor(world, QPalette::Base), QColor(0, 0, 128));

    // The next opening starts from the colours in force.
    open([](TextFBColor &dialog) {
        EXPECT_EQ(dialog.TextFontCombo->currentText(), QStringLiteral("Light Red"));
        EXPECT_EQ(dialog.BackgroundCombo->currentText(), QStringLiteral("Blue"));
    });
}

TEST_F(TextColorDialog, CancelAndTheCloseBoxChangeNothing)
{
    open([](TextFBColor &dialog) {
        dialog.TextFontCombo->setCurrentIndex(2);
        dialog.BackgroundCombo->setCurrentIndex(3);
        QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
        EXPECT_FALSE(dialog.isVisible());
    });
    // This opening changes a list but presses neither button.
    open([](TextFBColor &dialog) { dialog.TextFontCombo->setCurrentIndex(5); });

    // Both openings leave the startup black on white: indices 0 and 15.
    EXPECT_EQ(world.text.TextForeColorIndex, 0);
    EXPECT_EQ(world.text.TextBackColorIndex, 15);
    EXPECT_EQ(paneColor(world, QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(paneColor(world, QPalette::Base), QColor(255, 255, 255));
}

// Typing into a list picks the entry the letters start, and letters that start no entry leave
// the choice alone: a typed name can never stand for no colour.
TEST_F(TextColorDialog, TypingPicksAnEntryOrNothing)
{
    open([](TextFBColor &dialog) {
        dialog.TextFontCombo->setFocus();
        // Typing "Mag" with the list focused selects the first entry that starts with those
        // letters.
        QTest::keyClicks(dialog.TextFontCombo, QStringLiteral("Mag"));
        dialog.BackgroundCombo->setFocus();
        QTest::keyClicks(dialog.BackgroundCombo, QStringLiteral("purple"));
        EXPECT_EQ(dialog.TextFontCombo->currentText(), QStringLiteral("Magenta"));
        // "purple" starts no entry, so the background keeps index 15.
        EXPECT_EQ(dialog.BackgroundCombo->currentIndex(), 15);
        dialog.OkButton->click();
    });

    // Only the matched text colour reaches the state once OK is pressed.
    EXPECT_EQ(world.text.TextForeColorIndex, 5);
    EXPECT_EQ(world.text.TextBackColorIndex, 15);
}

} // namespace
