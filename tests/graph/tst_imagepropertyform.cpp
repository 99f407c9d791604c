/*
 * Checks the graph property dialog against a graph drawn through the main window. It covers the
 * dialog's layout and item lists, and how it loads the settings of present and absent lines. It
 * also covers how Ok commits and redraws while Cancel, Escape and the close box write nothing, and
 * how the title and line-name prompts behave. The fixture draws a three-line density file onto a
 * RecordingSurface and then forgets the recorded calls, so each test sees only the drawing it
 * causes itself. Modal openings run the actions queued in world.prompts.modalActions, input boxes
 * take answers from world.prompts.inputAnswers, and every message and prompt is recorded there.
 */
#include "clickablelabel.h"
#include "drawcommands.h"
#include "drawgraph.h"
#include "imagepropertyform.h"
#include "palette.h"
#include "printers.h"
#include "readgraphfile.h"
#include "recordingsurface.h"
#include "scratchfolder.h"
#include "setdisplaydefaults.h"
#include "world.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Three lines of three, two and two points; the first two names are quoted and the third is not,
// yet the dialog shows all three as Bidder 1 to Bidder 3, and rows 3 to 5 stay without a line.
const QByteArray threeLines = "G\n4, 0, 2, 0\n"
                              "\"Bidder 1\"\n3\n0 0\n1 1\n2 2\n"
                              "\"Bidder 2\"\n2\n0 1\n4 1\n"
                              "Bidder 3\n2\n0 2\n4 0\n"
                              "END\n";

// The main window with the density functions of a three-line file drawn on a recorded surface,
// as the property dialog finds it.
class PropertyDialogTest : public testing::Test
{
protected:
    // The order matters: the surface must be attached before DistributionButton_Click so the
    // fixture's drawing is recorded, the empty message list confirms the file was read and drawn,
    // and forget() then drops those calls so a test's checks of surface.calls see only its own
    // drawing.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(folder.write(QStringLiteral("Density.dat"), threeLines));
        world.session.DensityGraphFile = QStringLiteral("Density.dat");
        world.form.surface = &surface;
        world.form.DistributionButton_Click();
        ASSERT_TRUE(world.prompts.messages.empty());
        surface.forget();
    }

    // Dialogs closed during a test are deleted later, as the unloading test at the end shows;
    // delivering the pending deferred deletes here destroys them before the fixture's world goes.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The dialog as its opener loads it, shown (offscreen) so that it takes clicks.
    ImagePropertyForm *load()
    {
        // Built directly rather than through the button or menu item, so it opens modeless and the
        // test drives it while it stays open; its parent is the main window.
        auto *form = new ImagePropertyForm(world.graph, world.form, world.prompts,
                                           world.form.placer(), &world.form);
        form->show();
        return form;
    }

    // QTest clicks at the widget's centre when no position is given.
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }
    // Measured against the main window rather than the screen, so the result does not depend on
    // whether the main window itself is shown.
    bool visible(QWidget *widget) { return widget->isVisibleTo(&world.form); }

    ScratchFolder folder;
    World world;
    // Must stay declared after world: members are built in declaration order, and this one binds
    // to world.form.Picture1 when it is built.
    RecordingSurface surface {*world.form.Picture1};
};

// One control of the dialog: its object name, the text it must show, and its place and size in
// twips as the main window's placer reports them.
struct ControlCase
{
    const char *name;
    const char *caption; // null: a drop-down box
    TwipsRect bounds;
};

// Lets gtest name a failing row by its control instead of dumping the struct's bytes.
void PrintTo(const ControlCase &row, std::ostream *out)
{
    *out << row.name;
}

class PropertyDialogControl : public PropertyDialogTest,
                              public testing::WithParamInterface<ControlCase>
{
};

TEST_P(PropertyDialogControl, StandsAtItsDesignPlaceWithItsCaption)
{
    const ControlCase &row = GetParam();
    ImagePropertyForm *form = load();
    // Controls are found by object name, so a renamed widget fails here rather than later.
    auto *control = form->findChild<QWidget *>(QString::fromLatin1(row.name));
    ASSERT_NE(control, nullptr);
    // A caption may be checked on a label or a push button; any other widget type with a caption
    // is a failure of its own.
    if (row.caption) {
        const QString caption = QString::fromLatin1(row.caption);
        if (auto *label = qobject_cast<QLabel *>(control))
            EXPECT_EQ(label->text(), caption);
        else if (auto *button = qobject_cast<QPushButton *>(control))
            EXPECT_EQ(button->text(), caption);
        else
            ADD_FAILURE() << "neither a label nor a button";
    } else {
        // A row without a caption must be a drop-down that accepts only its listed items.
        auto *box = qobject_cast<QComboBox *>(control);
        ASSERT_NE(box, nullptr);
        EXPECT_FALSE(box->isEditable());
    }
    // Bounds come back in twips through the same placer the dialog is laid out with, so the
    // expected numbers are design values, not pixels.
    const TwipsRect bounds = world.form.placer().bounds(*control);
    EXPECT_FLOAT_EQ(bounds.left, row.bounds.left);
    EXPECT_FLOAT_EQ(bounds.top, row.bounds.top);
    EXPECT_FLOAT_EQ(bounds.width, row.bounds.width);
    EXPECT_FLOAT_EQ(bounds.height, row.bounds.height);
}

// The rows of the table stand at 1320, 1800, 2400, 3000, 3600 and 4200.
INSTANTIATE_TEST_SUITE_P(
        Layout, PropertyDialogControl,
        testing::Values(
                ControlCase {"Label1", "Field", {240, 360, 1335, 375}},
                ControlCase {"Label2", "Color", {1680, 360, 1215, 255}},
                ControlCase {"Label6", "Click on the line's name to change its name",
                             {3120, 360, 3855, 495}},
                ControlCase {"Backgroundlabel", "Backgroud ", {240, 840, 1215, 255}},
                ControlCase {"List1", nullptr, {1680, 840, 1215, 315}},
                ControlCase {"Label3", "Thickness", {3240, 960, 975, 255}},
                ControlCase {"Label4", "Style", {4440, 960, 1575, 255}},
                ControlCase {"Label5", "Visible", {6240, 960, 615, 255}},
                ControlCase {"LineLabel0", "Bidder 1", {240, 1320, 1215, 315}},
                ControlCase {"LineLabel5", "", {240, 4200, 1215, 315}},
                ControlCase {"ColorCombo0", nullptr, {1680, 1320, 1215, 315}},
                ControlCase {"ColorCombo1", nullptr, {1680, 1800, 1215, 315}},
                ControlCase {"ThickCombo2", nullptr, {3120, 2400, 1215, 315}},
                ControlCase {"StyleCombo3", nullptr, {4440, 3000, 1575, 315}},
                ControlCase {"VisibleCombo4", nullptr, {6120, 3600, 855, 315}},
                ControlCase {"VisibleCombo5", nullptr, {6120, 4200, 855, 315}},
                ControlCase {"Changeheader", "Change Title", {1440, 4680, 1095, 495}},
                ControlCase {"Command1", "Ok", {3000, 4680, 1215, 495}},
                ControlCase {"Command2", "Cancel", {4680, 4680, 1215, 495}}),
        [](const testing::TestParamInfo<ControlCase> &info) {
            // The control's object name becomes the test's name suffix, so each name in the table
            // must be unique and made only of letters, digits and underscores.
            return std::string(info.param.name);
        });

// Item texts in index order, so comparing with a QStringList checks order as well as content.
QStringList itemsOf(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

TEST_F(PropertyDialogTest, HasItsCaptionSizeAndItemLists)
{
    ImagePropertyForm *form = load();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Graph Property"));
    EXPECT_EQ(form->size(), QSize(474, 349)); // 7110 by 5235 twips

    // Sixteen colours whose index is the palette index the graph stores: later tests find index 4,
    // Red, drawn as paletteColor(4) and index 7 painted as the background paletteColor(7).
    const QStringList colours = {"black",     "Blue",         "Green",      "Cyan",
                                 "Red",       "Magenta",      "Yellow",     "White",
                                 "Grey",      "Light Blue",   "Light Green", "Light Cyan",
                                 "Light Red", "Light Magenta", "Light Yellow", "Light White"};
    EXPECT_EQ(itemsOf(form->List1), colours);
    // The dialog always has six rows whatever the number of lines, each with the same four
    // drop-downs.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        // The row number is part of each object name; the layout table relies on names such as
        // ColorCombo0.
        EXPECT_EQ(form->ColorCombo[i]->objectName(), QStringLiteral("ColorCombo%1").arg(i));
        EXPECT_EQ(itemsOf(form->ColorCombo[i]), colours);
        EXPECT_EQ(itemsOf(form->ThickCombo[i]),
                  QStringList({"0", "1", "2", "3", "4", "5", "6"}));
        EXPECT_EQ(itemsOf(form->StyleCombo[i]),
                  QStringList({"Solid Line", "Dash Line", "Dot Line", "Dash Dot", "Dash Dot Dot"}));
        EXPECT_EQ(itemsOf(form->VisibleCombo[i]), QStringList({"Yes", "No"}));
        for (QComboBox *box :
             {form->ColorCombo[i], form->ThickCombo[i], form->StyleCombo[i], form->VisibleCombo[i]})
            EXPECT_FALSE(box->isEditable()) << box->objectName().toStdString();
    }
}

TEST_F(PropertyDialogTest, AThreeLineGraphGivesThreeEditableRowsAndThreeDisabledOnes)
{
    // Distinct values per row, so each drop-down's index traces back to its source: row 4, for
    // example, must show colour 4, thickness 2, style 4 and visible 0.
    world.graph.BackgroundColorIndex = 7;
    for (int k = 0; k < 6; ++k) {
        world.graph.LineColor[k] = static_cast<qint16>(k);
        world.graph.LineThickness[k] = static_cast<qint16>(6 - k);
        world.graph.LineStyle[k] = static_cast<qint16>(k % 5);
        world.graph.LineVisible[k] = static_cast<qint16>(k % 2);
    }
    // Left over from before, so the check below proves that loading replaces it with the title in
    // force, which the fixture's drawing set to Density.bmp.
    world.graph.PendingGraphTitle = QStringLiteral("left over");

    ImagePropertyForm *form = load();

    // The graph keeps a guarded pointer to the open dialog; later tests take its turning null as
    // the sign that the dialog was unloaded.
    EXPECT_EQ(world.graph.propertyForm.data(), form);
    EXPECT_EQ(world.graph.PendingGraphTitle, QStringLiteral("Density.bmp"));
    EXPECT_EQ(form->List1->currentIndex(), 7);
    const QString names[] = {"Bidder 1", "Bidder 2", "Bidder 3", "", "", ""};
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        // Rows for the file's three lines take edits; the other three keep their labels disabled
        // and their drop-downs hidden.
        const bool present = k < 3;
        EXPECT_EQ(form->LineLabel[k]->text(), names[k]);
        EXPECT_EQ(form->LineLabel[k]->isEnabled(), present);
        for (QComboBox *box : {form->ColorCombo[k], form->ThickCombo[k], form->StyleCombo[k],
                               form->VisibleCombo[k]})
            EXPECT_EQ(box->isVisibleTo(form), present) << box->objectName().toStdString();
        // Hidden rows still hold the settings, so Ok writes them back as they were.
        EXPECT_EQ(form->ColorCombo[k]->currentIndex(), k);
        // Thickness index equals the stored value, from 6 in row 0 down to 1 in row 5, so the list
        // of 0 to 6 maps index to thickness directly.
        EXPECT_EQ(form->ThickCombo[k]->currentIndex(), 6 - k);
        EXPECT_EQ(form->StyleCombo[k]->currentIndex(), k % 5);
        EXPECT_EQ(form->VisibleCombo[k]->currentIndex(), k % 2);
    }
}

TEST_F(PropertyDialogTest, OkWithoutAChangeRedrawsIdenticallyAndWritesAllSixRows)
{
    // Rows of absent lines with settings of their own, which Ok must keep.
    world.graph.LineColor[4] = 2;
    world.graph.LineThickness[5] = 0;
    world.graph.LineStyle[3] = 4;
    world.graph.LineVisible[5] = 1;
    // Redrawn so the reference drawing uses these settings; the fixture has already forgotten its
    // own calls, so first holds only this drawing.
    world.form.DistributionButton_Click();
    const std::vector<SurfaceCall> first = surface.calls;
    const QImage firstPicture = world.form.Picture1->image();
    // Copies the whole state before the dialog opens, so the comparisons below catch any row that
    // Ok rewrites.
    const GraphState before = world.graph;
    // From here surface.calls holds only what Ok draws.
    surface.forget();

    ImagePropertyForm *form = load();
    click(form->Command1);

    // Drawn from memory: the operations of the first drawing from its last clear on, the one
    // that begins the graph.
    const auto lastClear = std::find_if(first.rbegin(), first.rend(), [](const SurfaceCall &call) {
        return call.op == SurfaceCall::Op::Clear;
    });
    ASSERT_NE(lastClear, first.rend());
    // A reverse iterator's base points one past its element, so std::prev of it is the last Clear
    // itself; the Ok redraw must equal exactly the calls from that Clear to the end of the first
    // drawing.
    EXPECT_TRUE(surface.calls == std::vector<SurfaceCall>(std::prev(lastClear.base()), first.end()));
    // Besides the same calls, the same pixels.
    EXPECT_EQ(world.form.Picture1->image(), firstPicture);
    EXPECT_EQ(world.graph.BackgroundColorIndex, before.BackgroundColorIndex);
    EXPECT_EQ(world.graph.LineColor, before.LineColor);
    EXPECT_EQ(world.graph.LineThickness, before.LineThickness);
    EXPECT_EQ(world.graph.LineStyle, before.LineStyle);
    EXPECT_EQ(world.graph.LineVisible, before.LineVisible);
    // Ok keeps the title the dialog loaded, which for this file is Density.bmp.
    EXPECT_EQ(world.graph.GraphTitle, QStringLiteral("Density.bmp"));
    EXPECT_TRUE(world.prompts.messages.empty());

    // Ok unloads the dialog before the redraw.
    EXPECT_TRUE(world.graph.propertyForm.isNull());
    // The dialog is hidden and the graph's pointer cleared by the time Ok returns.
    EXPECT_FALSE(form->isVisible());
}

TEST_F(PropertyDialogTest, AChangedStyleShowsInTheRedraw)
{
    ImagePropertyForm *form = load();
    // Background 7, row 1 red (4), three wide and Dot Line (2), row 2 set to No, and row 0 given
    // thickness 0 while it stays Visible.
    form->List1->setCurrentIndex(7);
    form->ColorCombo[1]->setCurrentIndex(4);
    form->ThickCombo[1]->setCurrentIndex(3);
    form->StyleCombo[1]->setCurrentIndex(2);
    form->VisibleCombo[2]->setCurrentIndex(1);
    form->ThickCombo[0]->setCurrentIndex(0);

    click(form->Command1);

    EXPECT_EQ(world.graph.BackgroundColorIndex, 7);
    EXPECT_EQ(world.graph.LineColor[1], 4);
    EXPECT_EQ(world.graph.LineThickness[1], 3);
    EXPECT_EQ(world.graph.LineStyle[1], 2);
    EXPECT_EQ(world.graph.LineVisible[2], 1);
    EXPECT_EQ(world.graph.LineThickness[0], 0);

    // Only line 2 is drawn now, in red, three pixels wide and dotted; lines 1 and 3 and their
    // legend entries are gone.
    std::vector<RecordedLine> red;
    for (const RecordedLine &line : surface.lines()) {
        EXPECT_NE(line.color, paletteColor(9));
        EXPECT_NE(line.color, paletteColor(11));
        if (line.color == paletteColor(4))
            red.push_back(line);
    }
    ASSERT_EQ(red.size(), 3u); // the line from point 1, the one to point 2, the legend sample
    for (const RecordedLine &line : red) {
        // Thickness index 3 becomes a pen 3 pixels wide and style index 2 the Dot dash style.
        EXPECT_EQ(line.penWidth, 3);
        EXPECT_EQ(line.dashStyle, DrawingSurface::Dot);
    }
    // Exactly one background fill in the new colour, so the redraw paints the background once.
    const auto backgrounds = std::count_if(surface.calls.begin(), surface.calls.end(),
                                           [](const SurfaceCall &call) {
                                               return call.op == SurfaceCall::Op::Background
                                                       && call.color == paletteColor(7);
                                           });
    EXPECT_EQ(backgrounds, 1);
    // The picture itself, not only the recorded calls, shows the new background near its corner.
    EXPECT_EQ(world.form.Picture1->image().pixelColor(1, 1), paletteColor(7));
    // Only row 1 keeps its legend colour and name in the main window.
    const bool shown[] = {false, true, false, false, false, false};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(world.form.TextColor[k]->isVisibleTo(&world.form), shown[k]) << k;
        EXPECT_EQ(world.form.LineNamLabel[k]->isVisibleTo(&world.form), shown[k]) << k;
    }
    // The hidden lines are still offered the next time.
    form = load();
    EXPECT_TRUE(form->LineLabel[0]->isEnabled());
    EXPECT_TRUE(form->ColorCombo[2]->isVisibleTo(form));
    EXPECT_EQ(form->ThickCombo[0]->currentIndex(), 0);
}

// The graph buttons stay after a failed read, but the surface stays empty under the name of
// the file that failed: Ok commits the settings and draws nothing there.
TEST_F(PropertyDialogTest, OkAfterAFailedReadDrawsNothingOverTheFileInForce)
{
    // The same name now holds a file the reader rejects; the read reports two messages, yet the
    // property button stays visible.
    ASSERT_TRUE(folder.write(QStringLiteral("Density.dat"), "Not a graph\n"));
    world.form.DistributionButton_Click();
    ASSERT_EQ(world.prompts.messages.size(), 2u);
    ASSERT_TRUE(visible(world.form.GraphPropertyButton));
    surface.forget();

    // Runs when the button opens the dialog modally: a colour change followed by Ok.
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto &form = static_cast<ImagePropertyForm &>(dialog);
        form.ColorCombo[0]->setCurrentIndex(4);
        form.Command1->click();
    });
    world.form.GraphPropertyButton->click();

    // Ok commits the setting even though nothing can be drawn.
    EXPECT_EQ(world.graph.LineColor[0], 4);
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_FALSE(world.form.Picture1->hasGraph());
    EXPECT_EQ(world.prompts.messages.size(), 2u);
    // The file in force keeps the data file's name; a successful drawing replaces it with the
    // picture name, as the next test shows.
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Density.dat"));
}

// The second line has a point too far out to be drawn: the drawing stops with its message.
const QByteArray undrawableSecondLine = "G\n1e32, 0, 1, 0\n"
                                        "A\n2\n0 0\n1 1\n"
                                        "B\n2\n0 0\n3.4028234663852886e38 1\n"
                                        "C\n2\n0 0\n1 1\n"
                                        "END\n";

// The single message a failed drawing of this file leaves, compared whole, with its title and
// icon.
const RecordedMessage drawFailedMessage {
    QStringLiteral("Draw failed! Please check your data file!"), QStringLiteral("Drawing Graph"),
    MessageIcon::Exclamation};

// Sets row 1, line B, to No and presses Ok; shared by the two tests below that start from the
// undrawable file.
void hideSecondLineAndPressOk(QDialog &dialog)
{
    auto &form = static_cast<ImagePropertyForm &>(dialog);
    form.VisibleCombo[1]->setCurrentIndex(1);
    form.Command1->click();
}

// The file was read, only its drawing failed: hiding the line that cannot be drawn and
// pressing Ok draws the rest.
TEST_F(PropertyDialogTest, OkAfterAFailedDrawingDrawsTheGraphAgain)
{
    ASSERT_TRUE(folder.write(QStringLiteral("Density.dat"), undrawableSecondLine));
    world.form.DistributionButton_Click();
    ASSERT_EQ(world.prompts.messages, std::vector<RecordedMessage> {drawFailedMessage});
    // GraphError 1 marks a drawing that failed after a successful read.
    ASSERT_EQ(world.graph.GraphError, 1);
    surface.forget();

    world.prompts.modalActions.push_back(hideSecondLineAndPressOk);
    world.form.GraphPropertyButton->click();

    // The redraw adds no message, and GraphError going back to 0 shows that it succeeded.
    EXPECT_EQ(world.prompts.messages.size(), 1u);
    EXPECT_EQ(world.graph.GraphError, 0);
    EXPECT_FALSE(surface.calls.empty());
    EXPECT_TRUE(visible(world.form.LineNamLabel[0]));
    EXPECT_FALSE(visible(world.form.LineNamLabel[1]));
    EXPECT_TRUE(visible(world.form.LineNamLabel[2]));
    // A successful drawing puts the picture name in force, unlike the failed read above.
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Density.bmp"));
}

// A failed drawing is forgotten by the next read: when that read fails, Ok still draws nothing
// over the file that failed.
TEST_F(PropertyDialogTest, OkAfterAFailedReadThatFollowsAFailedDrawingDrawsNothing)
{
    ASSERT_TRUE(folder.write(QStringLiteral("Density.dat"), undrawableSecondLine));
    // First a failed drawing, then a failed read of the same name: one message, then two more,
    // three in all.
    world.form.DistributionButton_Click();
    ASSERT_TRUE(folder.write(QStringLiteral("Density.dat"), "Not a graph\n"));
    world.form.DistributionButton_Click();
    ASSERT_EQ(world.prompts.messages.size(), 3u);
    surface.forget();

    world.prompts.modalActions.push_back(hideSecondLineAndPressOk);
    world.form.GraphPropertyButton->click();

    // The read's failure wins over the earlier failed drawing: Ok draws nothing and the data
    // file's name stays in force.
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_FALSE(world.form.Picture1->hasGraph());
    EXPECT_EQ(world.prompts.messages.size(), 3u);
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Density.dat"));
}

// One run of the title prompt: the dialog opens over a given title, Change Title is clicked once
// per answer, and the dialog is left by Ok or Cancel.
struct TitleCase
{
    const char *name;
    const char *title;                 // the title in force
    std::vector<const char *> answers; // to the Change Title boxes, one box each
    const char *quoted;                // the title every prompt quotes
    bool ok;                           // Ok, else Cancel
    const char *result;                // the title in force afterwards
};

// Names a failing row by its case.
void PrintTo(const TitleCase &row, std::ostream *out)
{
    *out << row.name;
}

class ChangeTitle : public PropertyDialogTest, public testing::WithParamInterface<TitleCase>
{
};

TEST_P(ChangeTitle, AsksWithTheTitleInForceAndCommitsOnOk)
{
    const TitleCase &row = GetParam();
    // Set before loading, since the dialog takes the title in force when it opens.
    world.graph.GraphTitle = QString::fromLatin1(row.title);
    ImagePropertyForm *form = load();
    // Each Change Title click consumes the next queued answer; an empty answer leaves the pending
    // title as it was, and Empty in any letter case makes it empty.
    for (const char *answer : row.answers) {
        world.prompts.inputAnswers.push_back(QString::fromLatin1(answer));
        click(form->Changeheader);
    }
    click(row.ok ? form->Command1 : form->Command2);

    const QString quoted = QString::fromLatin1(row.quoted);
    // One prompt per click, none without a click.
    ASSERT_EQ(world.prompts.inputs.size(), row.answers.size());
    for (const RecordedInput &input : world.prompts.inputs) {
        // Every prompt quotes the title in force when the dialog opened, never an answer typed
        // earlier, and offers it as the default text; an empty or all-blank title is quoted as
        // Empty.
        EXPECT_EQ(input, (RecordedInput {QStringLiteral("The current title is ") + quoted
                                                 + QStringLiteral(". If you want it to be "
                                                                  "empty, type 'Empty' in the "
                                                                  "box."),
                                         QStringLiteral("Change graph header"), quoted}));
    }
    // Only Ok moves the pending title into GraphTitle; Cancel leaves the title as set above.
    EXPECT_EQ(world.graph.GraphTitle, QString::fromLatin1(row.result));
    if (row.ok) {
        // The redraw prints the title first.
        ASSERT_FALSE(surface.printedTexts().empty());
        EXPECT_EQ(surface.printedTexts().front(), QString::fromLatin1(row.result));
    } else {
        // Cancel draws nothing.
        EXPECT_TRUE(surface.calls.empty());
    }
    // Ok and Cancel both unload the dialog.
    EXPECT_TRUE(world.graph.propertyForm.isNull());
}

INSTANTIATE_TEST_SUITE_P(
        Titles, ChangeTitle,
        testing::Values(
                TitleCase {"EmptyTitleIsQuotedAsEmpty", "", {"Empty"}, "Empty", true, ""},
                TitleCase {"AllBlankTitleIsQuotedAsEmpty", "   ", {"Empty"}, "Empty", true, ""},
                TitleCase {"EmptyInAnyCaseClearsTheTitle", "Density.bmp", {"eMpTy"},
                           "Density.bmp", true, ""},
                TitleCase {"ANewTitle", "Density.bmp", {"Bids of two"}, "Density.bmp", true,
                           "Bids of two"},
                TitleCase {"TwoChangesQuoteTheTitleInForceAndTheLastWins", "Density.bmp",
                           {"First", "Second"}, "Density.bmp", true, "Second"},
                TitleCase {"AnEmptyAnswerChangesNothing", "Density.bmp", {"Typed", ""},
                           "Density.bmp", true, "Typed"},
                TitleCase {"CancelledBoxKeepsTheTitle", "Density.bmp", {""}, "Density.bmp",
                           true, "Density.bmp"},
                TitleCase {"ChangeTitleThenCancelKeepsTheTitle", "Density.bmp", {"New title"},
                           "Density.bmp", false, "Density.bmp"},
                TitleCase {"OkWithoutChangeTitleKeepsTheTitle", "Density.bmp", {},
                           "Density.bmp", true, "Density.bmp"}),
        [](const testing::TestParamInfo<TitleCase> &info) {
            return std::string(info.param.name);
        });

TEST_F(PropertyDialogTest, ClickingALineNameRenamesTheLineAtOnce)
{
    ImagePropertyForm *form = load();
    world.prompts.inputAnswers.push_back(QStringLiteral("Seller"));

    // The second row's label; rows map to LineName from index 1, so this renames LineName[2].
    click(form->LineLabel[1]);

    ASSERT_EQ(world.prompts.inputs.size(), 1u);
    // The prompt quotes the current name between four and six spaces and offers no default text.
    EXPECT_EQ(world.prompts.inputs[0],
              (RecordedInput {QStringLiteral("Change the line name from    Bidder 2      to:"),
                              QStringLiteral("Change the line's name"), QString()}));
    // The caption and the graph's name change at once, before any Ok, and nothing is redrawn.
    EXPECT_EQ(form->LineLabel[1]->text(), QStringLiteral("Seller"));
    EXPECT_EQ(world.graph.LineName[2], QStringLiteral("Seller"));
    EXPECT_TRUE(surface.calls.empty());
}

TEST_F(PropertyDialogTest, AnEmptyNameKeepsTheCaptionAndTheName)
{
    ImagePropertyForm *form = load();
    world.prompts.inputAnswers.push_back(QStringLiteral("Seller"));
    // The first click renames row 0; the second finds no answer queued.
    click(form->LineLabel[0]);
    click(form->LineLabel[0]); // cancelled

    ASSERT_EQ(world.prompts.inputs.size(), 2u);
    // The second prompt quotes the new name, so the first rename took effect before any Ok.
    EXPECT_EQ(world.prompts.inputs[1].prompt,
              QStringLiteral("Change the line name from    Seller      to:"));
    // The empty result of the second box leaves both caption and name as the first click set them.
    EXPECT_EQ(form->LineLabel[0]->text(), QStringLiteral("Seller"));
    EXPECT_EQ(world.graph.LineName[1], QStringLiteral("Seller"));
}

TEST_F(PropertyDialogTest, TheLabelsOfAbsentLinesTakeNoClick)
{
    ImagePropertyForm *form = load();
    world.prompts.inputAnswers.push_back(QStringLiteral("Ghost"));
    // Row 3 has no line, so its disabled label opens no prompt and the queued answer stays unused.
    click(form->LineLabel[3]);
    EXPECT_TRUE(world.prompts.inputs.empty());
    // LineName[4] belongs to row 3 and stays empty.
    EXPECT_EQ(world.graph.LineName[4], QString());

    // A press dragged off the label before its release is no click either.
    QTest::mousePress(form->LineLabel[0], Qt::LeftButton);
    QTest::mouseRelease(form->LineLabel[0], Qt::LeftButton, {}, QPoint(-5, -5));
    EXPECT_TRUE(world.prompts.inputs.empty());
}

// Through the main window: the rename outlives a Cancel, the reopened dialog labels the row with
// the name of the last drawing while its prompt quotes the new name, Ok draws the new name, and
// drawing from the file brings the file's name back.
TEST_F(PropertyDialogTest, ARenameIsKeptAfterCancelAndReplacedByAReadOfTheFile)
{
    world.prompts.inputAnswers.push_back(QStringLiteral("Seller"));
    // The first modal opening renames row 1 and then cancels.
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto &form = static_cast<ImagePropertyForm &>(dialog);
        QTest::mouseClick(form.LineLabel[1], Qt::LeftButton);
        form.Command2->click();
    });
    world.form.GraphPropertyButton->click();
    // The rename survives Cancel in the graph's names, but nothing is drawn, so the main window's
    // legend still shows the old name.
    EXPECT_EQ(world.graph.LineName[2], QStringLiteral("Seller"));
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_EQ(world.form.LineNamLabel[1]->text(), QStringLiteral("Bidder 2"));

    QString reopenedCaption;
    // The second opening records the row caption, clicks the label again without an answer and
    // presses Ok.
    world.prompts.modalActions.push_back([&reopenedCaption](QDialog &dialog) {
        auto &form = static_cast<ImagePropertyForm &>(dialog);
        reopenedCaption = form.LineLabel[1]->text();
        QTest::mouseClick(form.LineLabel[1], Qt::LeftButton); // cancelled: quotes the new name
        form.Command1->click();
    });
    // Opened this time through the menu item.
    world.form.GraphPropertyItem->trigger();
    // The caption shows the name of the last drawing, while the prompt quotes LineName, which
    // already holds Seller.
    EXPECT_EQ(reopenedCaption, QStringLiteral("Bidder 2"));
    ASSERT_EQ(world.prompts.inputs.size(), 2u);
    EXPECT_EQ(world.prompts.inputs[1].prompt,
              QStringLiteral("Change the line name from    Seller      to:"));
    // Ok redraws with the new name: the legend label, a printed text and RowName[1] all hold it,
    // RowName being indexed by row from 0.
    EXPECT_EQ(world.form.LineNamLabel[1]->text(), QStringLiteral("Seller"));
    const std::vector<QString> printed = surface.printedTexts();
    EXPECT_NE(std::find(printed.begin(), printed.end(), QStringLiteral("Seller")), printed.end());
    EXPECT_EQ(world.graph.RowName[1], QStringLiteral("Seller"));

    // Reading the file again replaces the rename with the file's own name.
    world.form.DistributionButton_Click();
    EXPECT_EQ(world.graph.LineName[2], QStringLiteral("Bidder 2"));
    EXPECT_EQ(world.form.LineNamLabel[1]->text(), QStringLiteral("Bidder 2"));
    // Both openings went through the modal runner.
    EXPECT_EQ(world.prompts.modalDialogs,
              (std::vector<QString> {QStringLiteral("ImagePropertyForm"),
                                     QStringLiteral("ImagePropertyForm")}));
}

// One way of opening the dialog, as a callable that acts on the main window.
struct OpenerCase
{
    const char *name;
    std::function<void(Form1 &)> open;
};

void PrintTo(const OpenerCase &row, std::ostream *out)
{
    *out << row.name;
}

class PropertyDialogOpener : public PropertyDialogTest,
                             public testing::WithParamInterface<OpenerCase>
{
};

// The button and the menu item show the dialog modally and leave nothing of it behind, also
// when the user leaves it by its close box or by Escape, which write nothing.
TEST_P(PropertyDialogOpener, ShowsTheDialogModallyAndUnloadsIt)
{
    // Kept to show that neither way of leaving writes anything back.
    const int BackgroundBefore = world.graph.BackgroundColorIndex;
    // First opening: change the background and row 0's colour, then leave by Escape.
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto &form = static_cast<ImagePropertyForm &>(dialog);
        form.List1->setCurrentIndex(0);
        form.ColorCombo[0]->setCurrentIndex(0);
        QTest::keyClick(&form, Qt::Key_Escape);
    });
    // Second opening: change the background only; the action returns without pressing a button.
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto &form = static_cast<ImagePropertyForm &>(dialog);
        form.List1->setCurrentIndex(0);
        // no action: closed through the close box
    });

    // Each call opens the dialog once and uses the next queued action.
    GetParam().open(world.form);
    GetParam().open(world.form);

    EXPECT_EQ(world.prompts.modalDialogs,
              (std::vector<QString> {QStringLiteral("ImagePropertyForm"),
                                     QStringLiteral("ImagePropertyForm")}));
    EXPECT_TRUE(world.graph.propertyForm.isNull());
    // No dialog is left among the main window's children, even without delivering deferred
    // deletes.
    EXPECT_EQ(world.form.findChild<ImagePropertyForm *>(), nullptr);
    EXPECT_EQ(world.graph.BackgroundColorIndex, BackgroundBefore);
    // Row 0 keeps its colour 9 though the first opening set its drop-down to 0.
    EXPECT_EQ(world.graph.LineColor[0], 9);
    EXPECT_TRUE(surface.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(
        Openers, PropertyDialogOpener,
        testing::Values(OpenerCase {"GraphPropertyButton",
                                    [](Form1 &form) { form.GraphPropertyButton->click(); }},
                        OpenerCase {"GraphPropertyItem",
                                    [](Form1 &form) { form.GraphPropertyItem->trigger(); }}),
        [](const testing::TestParamInfo<OpenerCase> &info) {
            // Names each instance after the opener it uses.
            return std::string(info.param.name);
        });

// Drawing a graph and resetting the settings both unload the dialog, so that its next
// opening rebuilds every row.
TEST_F(PropertyDialogTest, DrawingAndResettingTheSettingsUnloadTheDialog)
{
    // Held through a QPointer so the test can see the dialog's deletion.
    QPointer<ImagePropertyForm> form = load();
    // Drawing directly, without the dialog, still unloads it.
    DrawGraph(world.graph, world.form, world.prompts);
    EXPECT_TRUE(world.graph.propertyForm.isNull());
    // Hidden at once, but deleted only when deferred deletes are delivered, as the next two lines
    // show.
    EXPECT_FALSE(form->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());

    form = load();
    // Changed after the dialog opened, so the check below tells whether the reset loads the title
    // again.
    world.graph.GraphTitle = QStringLiteral("changed since the opening");
    // Resetting the display defaults unloads the dialog too.
    SetDisplayDefaults(world.graph, world.text, *world.form.Text1);
    EXPECT_TRUE(world.graph.propertyForm.isNull());
    EXPECT_FALSE(form->isVisible());
    // The dialog took the title at its opening; the reset does not load it again.
    EXPECT_EQ(world.graph.PendingGraphTitle, QStringLiteral("Density.bmp"));
}

} // namespace
