/*
 * Checks the main window as it stands right after loading. A parameterised table gives, for each
 * named element, whether it is shown and whether it can be used. Other tests cover the title, the
 * case chooser with the first case checked, default session and appearance values, button
 * captions, and the stored start bitmap. A last parameterised test drives each of the four exit
 * routes and requires exactly one program end with no prompt of any kind.
 */
#include "palette.h"
#include "world.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// Two enums instead of two bools keep each table row readable and prevent swapping the columns.
enum class Shown { Yes, No };
enum class Usable { Yes, No };

// For menus and actions only usable is checked; their shown value is written as Yes but never
// compared.
struct ElementState
{
    const char *name;
    Shown shown;
    Usable usable;
    friend void PrintTo(const ElementState &c, std::ostream *out) { *out << c.name; }
};

class StartUpState : public testing::TestWithParam<ElementState>
{
};

// What the user sees right after start: the case chooser, the workflow buttons as created,
// no pane, and a menu bar of which only Help works.
TEST_P(StartUpState, ElementIsAsTheLoadLeavesIt)
{
    World world;
    const ElementState &expected = GetParam();
    // Searching for QObject finds menus, actions and widgets alike by object name.
    QObject *element = world.form.findChild<QObject *>(QString::fromLatin1(expected.name));
    ASSERT_NE(element, nullptr) << expected.name;

    // QMenu is tested first because a menu is also a QWidget; in the widget branch a closed popup
    // menu would fail the visibility check.
    if (auto *menu = qobject_cast<QMenu *>(element)) {
        EXPECT_EQ(isMenuEnabled(menu), expected.usable == Usable::Yes);
    } else if (auto *action = qobject_cast<QAction *>(element)) {
        EXPECT_EQ(action->isEnabled(), expected.usable == Usable::Yes);
    } else {
        auto *widget = qobject_cast<QWidget *>(element);
        ASSERT_NE(widget, nullptr);
        // isVisibleTo the form asks whether the widget would be visible once the form is, so the
        // window never has to be shown.
        EXPECT_EQ(widget->isVisibleTo(&world.form), expected.shown == Shown::Yes);
        EXPECT_EQ(widget->isEnabled(), expected.usable == Usable::Yes);
    }
}

// TextColor0/TextColor5 and LineNamLabel0/LineNamLabel5 sample the first and last of their series;
// choose0 and choose1 are the two case buttons.
INSTANTIATE_TEST_SUITE_P(
        Elements, StartUpState,
        testing::Values(
                ElementState {"ChooseFrame", Shown::Yes, Usable::Yes},
                ElementState {"choose0", Shown::Yes, Usable::Yes},
                ElementState {"choose1", Shown::Yes, Usable::Yes},
                ElementState {"OkButton", Shown::Yes, Usable::Yes},
                ElementState {"ExitButton", Shown::Yes, Usable::Yes},
                ElementState {"InputDataButton", Shown::Yes, Usable::No},
                ElementState {"DenfDataButton", Shown::Yes, Usable::No},
                ElementState {"RunButton", Shown::Yes, Usable::No},
                ElementState {"ResultButton", Shown::Yes, Usable::No},
                ElementState {"DistributionButton", Shown::Yes, Usable::No},
                ElementState {"CumfButton", Shown::Yes, Usable::No},
                ElementState {"BiddingButton", Shown::Yes, Usable::No},
                ElementState {"AnotherButton", Shown::Yes, Usable::Yes},
                ElementState {"ExitButton1", Shown::Yes, Usable::Yes},
                ElementState {"GraphPropertyButton", Shown::No, Usable::Yes},
                ElementState {"SaveGraphButton", Shown::No, Usable::Yes},
                ElementState {"Text1", Shown::No, Usable::Yes},
                ElementState {"Picture1", Shown::No, Usable::Yes},
                ElementState {"remembersavelabel", Shown::No, Usable::Yes},
                ElementState {"Image1", Shown::No, Usable::Yes},
                ElementState {"Image2", Shown::Yes, Usable::Yes},
                ElementState {"TextColor0", Shown::No, Usable::Yes},
                ElementState {"TextColor5", Shown::No, Usable::Yes},
                ElementState {"LineNamLabel0", Shown::No, Usable::Yes},
                ElementState {"LineNamLabel5", Shown::No, Usable::Yes},
                ElementState {"UpFrame", Shown::Yes, Usable::Yes},
                ElementState {"Frame1", Shown::Yes, Usable::Yes},
                ElementState {"FileItem", Shown::Yes, Usable::No},
                ElementState {"RunItem", Shown::Yes, Usable::No},
                ElementState {"TextItem", Shown::Yes, Usable::No},
                ElementState {"GraphicItem", Shown::Yes, Usable::No},
                ElementState {"HelpItem", Shown::Yes, Usable::Yes},
                ElementState {"ReadMeItem", Shown::Yes, Usable::Yes},
                ElementState {"AboutItem", Shown::Yes, Usable::Yes},
                ElementState {"Saveitem", Shown::Yes, Usable::No},
                ElementState {"SaveAsItem", Shown::Yes, Usable::No},
                ElementState {"PrintItem", Shown::Yes, Usable::No},
                ElementState {"GraphPropertyItem", Shown::Yes, Usable::No},
                ElementState {"SizeItem", Shown::Yes, Usable::Yes}),
        [](const testing::TestParamInfo<ElementState> &info) {
            // The element name becomes the test name, so a failing row is named, for example,
            // Elements/StartUpState.ElementIsAsTheLoadLeavesIt/RunButton.
            return std::string(info.param.name);
        });

TEST(StartUp, ShowsTheChooserWithTheIndependentCaseSelected)
{
    World world;
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Welcom Lotmara"));
    EXPECT_EQ(world.form.ChooseFrame->title(), QStringLiteral("Choose from"));
    // The first case is checked by default, matching RuvuCase starting at 0 in the next test.
    EXPECT_TRUE(world.form.choose[0]->isChecked());
    EXPECT_FALSE(world.form.choose[1]->isChecked());
    EXPECT_EQ(world.form.choose[0]->text(), QStringLiteral("Independent Value Case"));
    EXPECT_EQ(world.form.choose[1]->text(), QStringLiteral("Afilliated Value Case"));
    EXPECT_TRUE(world.prompts.messages.empty());
}

TEST(StartUp, SessionAndSettingsStartFromTheirDefaults)
{
    World world;
    EXPECT_EQ(world.session.RuvuCase, 0);
    EXPECT_TRUE(world.session.InputDataFile.isEmpty());
    EXPECT_TRUE(world.session.CoreProgramFile.isEmpty());
    EXPECT_TRUE(world.session.CurrentFileName.isEmpty());
    EXPECT_EQ(world.session.DataError, 0);
    EXPECT_EQ(world.session.CheckDataAnswer, 0);

    EXPECT_EQ(world.text.TextForeColorIndex, 0);
    // 15 and 0 are palette indices; the checks below make sure Text1 actually uses paletteColor of
    // those indices as its base and text colours.
    EXPECT_EQ(world.text.TextBackColorIndex, 15);
    EXPECT_EQ(world.text.TextFontSize, 12);
    const QPalette colors = world.form.Text1->palette();
    EXPECT_EQ(colors.color(QPalette::Base), paletteColor(15));
    EXPECT_EQ(colors.color(QPalette::Text), paletteColor(0));
    EXPECT_EQ(world.form.Text1->font().family(), QStringLiteral("Times New Roman"));
    EXPECT_EQ(world.form.Text1->font().pointSize(), 12);

    // LineColor is checked at indices 0 and 5 only, the same two ends the element table samples.
    EXPECT_EQ(world.graph.BackgroundColorIndex, 3);
    EXPECT_EQ(world.graph.LineColor[0], 9);
    EXPECT_EQ(world.graph.LineColor[5], 14);
}

TEST(StartUp, ControlsCarryTheirCaptions)
{
    World world;
    // In Qt an ampersand marks the next letter as the button's access key, so "&Ok" shows as Ok
    // with the O as its key.
    const std::pair<QPushButton *, const char *> buttons[] = {
            {world.form.OkButton, "&Ok"},
            {world.form.ExitButton, "&Exit"},
            {world.form.InputDataButton, "View/Edit Input Data"},
            {world.form.DenfDataButton, "View/Edit Denf Data"},
            {world.form.RunButton, "Run"},
            {world.form.ResultButton, "View Result"},
            {world.form.DistributionButton, "Draw Density Functions"},
            {world.form.CumfButton, "Draw Cumulative Functions"},
            {world.form.BiddingButton, "Draw Bidding Functions"},
            {world.form.AnotherButton, "Run Another Application"},
            {world.form.ExitButton1, "Exit"},
            {world.form.GraphPropertyButton, "Change Graph Property"},
            {world.form.SaveGraphButton, "Save"},
    };
    for (const auto &[button, caption] : buttons)
        EXPECT_EQ(button->text(), QString::fromLatin1(caption)) << caption;
    EXPECT_EQ(world.form.remembersavelabel->text(),
              QStringLiteral("Please remember to save! You will not be reminded when you close it!"));
}

TEST(StartUp, StartPictureIsTheStoredBitmap)
{
    World world;
    // The loaded pixmap must have this size; the checks below look at the stored resource file
    // itself.
    EXPECT_EQ(world.form.Image1->pixmap().size(), QSize(250, 125));
    QFile stored(QStringLiteral(":/lotmara/images/image1.bmp"));
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    // A BMP starts with a 14-byte file header and a 40-byte info header; 30 bytes are enough to
    // reach the bits-per-pixel field at offset 28.
    const QByteArray header = stored.read(30);
    ASSERT_EQ(header.size(), 30);
    EXPECT_TRUE(header.startsWith("BM"));
    // The field is two bytes, low byte first: bytes 0x18 and 0x00 give 24 + 0 * 256 = 24.
    EXPECT_EQ(quint8(header[28]) | (quint8(header[29]) << 8), 24); // bits per pixel
}

// The three exit commands and the window's close box end the program at once, without a
// question, even while a text is being edited.
class ExitCommand : public testing::TestWithParam<const char *>
{
};

TEST_P(ExitCommand, EndsTheProgramWithoutAsking)
{
    World world;
    // Shown so that close() goes through the window's real close handling.
    world.form.show();
    // Unsaved text in the pane, so the test proves that not even an edit triggers a question.
    world.form.Text1->setPlainText(QStringLiteral("edited but never saved"));
    const std::string way = GetParam();
    // Any parameter that is not one of the three command names, here "CloseBox", closes the window
    // instead.
    if (way == "ExitButton")
        world.form.ExitButton->click();
    else if (way == "ExitButton1")
        world.form.ExitButton1->click();
    else if (way == "ExitItem")
        world.form.ExitItem->trigger();
    else
        world.form.close();
    // The fake program end counts its calls; exactly one means the program ends once, not once per
    // route it passes through.
    EXPECT_EQ(world.programEnd.calls, 1);
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_TRUE(world.prompts.inputs.empty());
    EXPECT_TRUE(world.prompts.modalDialogs.empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, ExitCommand,
                         testing::Values("ExitButton", "ExitButton1", "ExitItem", "CloseBox"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             // Test names come straight from the parameter, for example
                             // Ways/ExitCommand.EndsTheProgramWithoutAsking/CloseBox.
                             return std::string(info.param);
                         });

} // namespace
