/*
 * Checks the New Graphic Wizard opened from the main window's menu. It covers the wizard's layout,
 * that it is modeless and single, and that each option runs its step-one action at every click. Ok
 * draws the file in force with default settings under a picture name from wizardPictureName,
 * failures keep the wizard open and Cancel touches nothing. The fixture attaches a
 * RecordingSurface to the main window's picture and finds wizards among the main window's children
 * after delivering deferred deletes, so a closed wizard no longer counts. Window effects are
 * compared element by element against an expected column with the Visibility helpers.
 */
#include "imagepropertyform.h"
#include "newgraphwizard.h"
#include "palette.h"
#include "printers.h"
#include "recordingsurface.h"
#include "scratchfolder.h"
#include "visibility.h"
#include "world.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Visibility::Cell;
using Visibility::Column;

// A graph data file as a user writes it from the graph data template.
const QByteArray userGraph = "Graph\n"
                             "10, 0, 1, 0\n"
                             "\"Supply\"\n3\n0 0\n5 0.5\n10 1\n"
                             "\"Demand\"\n3\n0 1\n5 0.5\n10 0\n"
                             "END\n";

// Three lines, the first two names quoted and the third not, for the tests that draw and restyle a
// graph before using the wizard.
const QByteArray threeLines = "G\n4, 0, 2, 0\n\"Bidder 1\"\n2\n0 0\n4 2\n\"Bidder 2\"\n2\n0 1\n4 1\n"
                              "Bidder 3\n2\n0 2\n4 0\nEND\n";

class WizardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        world.form.surface = &surface;
        // Sets the graphic menu enabled before any test opens the wizard through NewGraphicsItem.
        setMenuEnabled(world.form.GraphicItem, true);
    }

    // Destroys wizards closed during the test before the fixture's world goes.
    void TearDown() override { deleteClosedWindows(); }

    static void deleteClosedWindows()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The wizards of the main window that still exist.
    QList<NewGraphWizard *> wizards()
    {
        // Closed wizards are deleted later; delivering those deletions first keeps them out of the
        // list.
        deleteClosedWindows();
        return world.form.findChildren<NewGraphWizard *>();
    }

    NewGraphWizard *openFromMenu()
    {
        world.form.NewGraphicsItem->trigger();
        const QList<NewGraphWizard *> open = wizards();
        // Null unless the menu left exactly one wizard, so callers assert on the result before
        // using it.
        return open.size() == 1 ? open.front() : nullptr;
    }

    // A wizard whose first step records what it would open.
    NewGraphWizard *openRecording()
    {
        // These step-one actions only log which dialog a click asked for, so no real dialog opens.
        NewGraphWizard::Step1 step1;
        step1.openFile = [this] { stepsOpened.push_back("open dialog"); };
        step1.newGraphDataFile = [this] { stepsOpened.push_back("new-file dialog"); };
        // Parented to the main window like the menu's wizard, so wizards() finds it.
        auto *wizard = new NewGraphWizard(world.session, world.graph, world.text, world.form,
                                          world.prompts, world.form.placer(), std::move(step1),
                                          &world.form);
        wizard->show();
        return wizard;
    }

    // The file in force, as the open dialog or a saved new file leaves it.
    void makeFileInForce(const QString &name, const QByteArray &contents)
    {
        ASSERT_TRUE(folder.write(name, contents));
        // A full path into the scratch folder, so the picture name derived from it lands beside
        // the data file.
        world.session.CurrentFileName = folder.path(name);
    }

    bool visible(QWidget *widget) { return widget->isVisibleTo(&world.form); }

    ScratchFolder folder;
    World world;
    RecordingSurface surface {*world.form.Picture1};
    // What openRecording's step-one actions were asked to open, in order.
    std::vector<std::string> stepsOpened;
};

// One wizard control: object name, caption and design bounds in twips.
struct ControlCase
{
    const char *name;
    const char *caption;
    TwipsRect bounds;
};

void PrintTo(const ControlCase &row, std::ostream *out)
{
    *out << row.name;
}

class WizardControl : public WizardTest, public testing::WithParamInterface<ControlCase>
{
};

TEST_P(WizardControl, StandsAtItsDesignPlaceWithItsCaption)
{
    const ControlCase &row = GetParam();
    NewGraphWizard *wizard = openFromMenu();
    ASSERT_NE(wizard, nullptr);
    auto *control = wizard->findChild<QWidget *>(QString::fromLatin1(row.name));
    ASSERT_NE(control, nullptr);
    QString caption;
    // Labels and buttons of any kind, radio buttons included, give their text; any other widget
    // leaves the caption empty, which fails the comparison unless the expected caption is empty.
    if (auto *label = qobject_cast<QLabel *>(control))
        caption = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        caption = button->text();
    EXPECT_EQ(caption, QString::fromLatin1(row.caption));
    // Bounds in twips through the main window's placer, compared with the design values.
    const TwipsRect bounds = world.form.placer().bounds(*control);
    EXPECT_FLOAT_EQ(bounds.left, row.bounds.left);
    EXPECT_FLOAT_EQ(bounds.top, row.bounds.top);
    EXPECT_FLOAT_EQ(bounds.width, row.bounds.width);
    EXPECT_FLOAT_EQ(bounds.height, row.bounds.height);
}

INSTANTIATE_TEST_SUITE_P(
        Layout, WizardControl,
        testing::Values(
                ControlCase {"Step1Label",
                             "Step1: Prepare the input data. (Don't press Ok until step 1 is "
                             "done.)",
                             {120, 120, 4215, 495}},
                ControlCase {"Option1",
                             "Choose an existing file (It will be shown in the text box. If the "
                             "text is changed, remember to save)",
                             {240, 600, 3975, 555}},
                ControlCase {"Option3",
                             "Create a new file. After edit using the specific format, save it "
                             "and go to step2. ",
                             {240, 1320, 4095, 555}},
                ControlCase {"Step2Label", "Step2: Click Ok to draw the graph",
                             {120, 2160, 4335, 255}},
                ControlCase {"OkButton", "&Ok", {120, 2640, 1215, 495}},
                ControlCase {"CancelButton", "&Cancel", {3360, 2640, 1215, 495}}),
        [](const testing::TestParamInfo<ControlCase> &info) {
            return std::string(info.param.name);
        });

TEST_F(WizardTest, OpensModelessWithNeitherOptionSelected)
{
    NewGraphWizard *wizard = openFromMenu();
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->windowTitle(), QStringLiteral("New Graphic Wizard"));
    EXPECT_EQ(wizard->size(), QSize(312, 213)); // 4680 by 3195 twips
    EXPECT_TRUE(wizard->isVisible());
    // Modeless: shown without a modal run, so no modal opening is recorded.
    EXPECT_FALSE(wizard->isModal());
    EXPECT_TRUE(world.prompts.modalDialogs.empty());
    EXPECT_FALSE(wizard->Option1->isChecked());
    EXPECT_FALSE(wizard->Option3->isChecked());
    // Both options share one exclusive group, so checking one unchecks the other.
    QButtonGroup *group = wizard->Option1->group();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(wizard->Option3->group(), group);
    EXPECT_TRUE(group->exclusive());
}

TEST_F(WizardTest, EachOptionOpensItsDialogAtEveryClick)
{
    NewGraphWizard *wizard = openRecording();

    // Each click on an option runs that option's action.
    QTest::mouseClick(wizard->Option1, Qt::LeftButton);
    QTest::mouseClick(wizard->Option3, Qt::LeftButton);
    // On the caption's last line, far from the indicator: the whole button takes the click.
    QTest::mouseClick(wizard->Option1, Qt::LeftButton, {},
                      QPoint(wizard->Option1->width() - 20, wizard->Option1->height() - 3));
    // Clicking the option already checked runs its action again, giving four entries for four
    // clicks.
    QTest::mouseClick(wizard->Option1, Qt::LeftButton); // already selected

    EXPECT_EQ(stepsOpened, (std::vector<std::string> {"open dialog", "new-file dialog",
                                                      "open dialog", "open dialog"}));
    EXPECT_TRUE(wizard->Option1->isChecked());
    EXPECT_FALSE(wizard->Option3->isChecked());
    EXPECT_TRUE(wizard->isVisible());
}

TEST_F(WizardTest, ThereIsOneWizardAtATime)
{
    NewGraphWizard *first = openFromMenu();
    ASSERT_NE(first, nullptr);
    // Marks the first wizard so that a rebuilt one would show.
    first->Option3->setChecked(true);
    // Neither the menu item nor showNewGraphWizard opens a second wizard; both leave the first as
    // it was, Option3 still checked.
    world.form.NewGraphicsItem->trigger();
    world.form.showNewGraphWizard(); // as the new-file dialog's wizard style does
    ASSERT_EQ(wizards().size(), 1);
    EXPECT_EQ(wizards().front(), first);
    EXPECT_TRUE(first->Option3->isChecked());

    // Closed, it is gone, and the next one starts afresh.
    first->CancelButton->click();
    EXPECT_TRUE(wizards().isEmpty());
    NewGraphWizard *second = openFromMenu();
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->Option3->isChecked());
    // Closing the window itself also removes it.
    second->close(); // its close box
    EXPECT_TRUE(wizards().isEmpty());
}

// Each element of the main window against what the wizard's Ok should leave: the graph view,
// but with Save left as it was.
class WizardDraws : public WizardTest, public testing::WithParamInterface<bool>
{
};

TEST_P(WizardDraws, TheFileInForceUntitledAndNamesItsPicture)
{
    // my.dat in the scratch folder becomes the file in force.
    makeFileInForce(QStringLiteral("my.dat"), userGraph);
    // Every element shown, or every one hidden, first, so each expected state is reached from both
    // sides.
    Visibility::setEveryElement(world.form, GetParam());
    // Snapshot used to tell changed elements from untouched ones.
    const Visibility::WindowState before(world.form);
    NewGraphWizard *wizard = openFromMenu();
    ASSERT_NE(wizard, nullptr);

    wizard->OkButton->click();

    // my.dat loses its last three characters to bmp, giving my.bmp beside it.
    const QString picture = folder.path(QStringLiteral("my.bmp"));
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(world.session.CurrentFileName, picture);
    // Every element must end as in the graph-drawn column, except that Save is left as before and
    // the caption carries the picture's full path.
    EXPECT_EQ(Visibility::differences(world.form, before,
                                      Visibility::Expected(Column::GraphDrawn)
                                              .set(QStringLiteral("Saveitem"), Cell::Untouched)
                                              .caption(QStringLiteral("Lotmara    ") + picture)),
              std::vector<std::string> {});
    // Two lines in the file, so only rows 0 and 1 show a legend entry.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(visible(world.form.TextColor[k]), k < 2) << k;
        EXPECT_EQ(visible(world.form.LineNamLabel[k]), k < 2) << k;
    }
    EXPECT_EQ(world.form.LineNamLabel[1]->text(), QStringLiteral("Demand"));
    // The wizard's graph has no title, and the first text printed is empty.
    EXPECT_EQ(world.graph.GraphTitle, QString());
    ASSERT_FALSE(surface.printedTexts().empty());
    EXPECT_EQ(surface.printedTexts().front(), QString()); // no title
    EXPECT_TRUE(world.form.Picture1->hasGraph());
    // A successful Ok closes the wizard.
    EXPECT_TRUE(wizards().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Window, WizardDraws, testing::Bool(),
                         [](const testing::TestParamInfo<bool> &info) {
                             // Names each instance after the state the window started in.
                             return std::string(info.param ? "EverythingShownBefore"
                                                           : "EverythingHiddenBefore");
                         });

TEST(WizardPictureName, ReplacesTheLastThreeCharactersByBmp)
{
    // Graph1 drops aph for Grabmp, graph.da drops .da with no dot added, and Graph.DATA shows that
    // only the last three characters go, whatever the extension. Names of three or fewer
    // characters give bmp alone. Characters are counted as characters, not bytes or UTF-16 units,
    // so the one outside the basic plane counts once.
    const std::pair<const char *, const char *> names[] = {
            {"my.dat", "my.bmp"},
            {"/home/user/data/my.dat", "/home/user/data/my.bmp"},
            {"graph.da", "graphbmp"},
            {"Graph1", "Grabmp"},
            {"Graph.DATA", "Graph.Dbmp"},
            {"abc", "bmp"},
            {"ab", "bmp"},
            {"", "bmp"},
            {"kurve\xc3\xa4.dat", "kurve\xc3\xa4.bmp"},
            {"a\xf0\x9f\x93\x88xy", "abmp"}, // a character outside the basic plane is one
            {"ab\xf0\x9f\x93\x88", "bmp"},
    };
    for (const auto &[name, picture] : names) {
        // The literals are UTF-8, decoded for both the input and the expectation; a failure prints
        // the row's name.
        EXPECT_EQ(wizardPictureName(QString::fromUtf8(name)), QString::fromUtf8(picture)) << name;
    }
}

TEST_F(WizardTest, AFileNameOfTwoCharactersGivesThePictureNameBmp)
{
    // A two-character relative name, shorter than three, so the picture name is bmp alone, put in
    // force without a folder.
    ASSERT_TRUE(folder.write(QStringLiteral("gr"), userGraph));
    world.session.CurrentFileName = QStringLiteral("gr");
    openFromMenu()->OkButton->click();
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("bmp"));
    // The main window's caption carries the picture name after its fixed prefix.
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    bmp"));
}

// A file in force that the wizard cannot draw, with the single message expected.
struct FailureCase
{
    const char *name;
    const char *fileInForce;
    const char *contents; // null: no such file
    const char *message;
};

void PrintTo(const FailureCase &row, std::ostream *out)
{
    *out << row.name;
}

class WizardFails : public WizardTest, public testing::WithParamInterface<FailureCase>
{
};

// The reader says what is wrong; the wizard stays open over an empty graph surface, and once
// the file is mended a second Ok draws it.
TEST_P(WizardFails, OnAFileThatIsNotAGraphFileAndStaysOpen)
{
    const FailureCase &row = GetParam();
    const QString fileInForce = QString::fromLatin1(row.fileInForce);
    // Written only when there is content, so the missing cases leave no file of that name.
    if (row.contents) {
        ASSERT_TRUE(folder.write(fileInForce, row.contents));
    }
    // Put in force as given, relative and possibly empty.
    world.session.CurrentFileName = fileInForce;
    // Everything shown first, so hidden legend entries show up as changes.
    Visibility::setEveryElement(world.form, true);
    const Visibility::WindowState before(world.form);
    NewGraphWizard *wizard = openFromMenu();
    ASSERT_NE(wizard, nullptr);

    wizard->OkButton->click();

    // Exactly one message per failed Ok: files that do not begin with G or g get the not-a-graph
    // message, while broken, missing or unnamed files get the format message.
    EXPECT_EQ(world.prompts.messages,
              (std::vector<RecordedMessage> {{QString::fromLatin1(row.message),
                                              QStringLiteral("Drawing Graph"),
                                              MessageIcon::Exclamation}}));
    // The same wizard stays open.
    EXPECT_EQ(wizards(), QList<NewGraphWizard *> {wizard});
    EXPECT_TRUE(wizard->isVisible());
    // The name in force stays the data file's, not a picture name.
    EXPECT_EQ(world.session.CurrentFileName, fileInForce);
    EXPECT_FALSE(world.form.Picture1->hasGraph());
    // Expected: as after a drawing, but with Save, the save and property buttons, their menu item
    // and the save reminder left as they were, every legend entry hidden and the caption
    // untouched.
    Visibility::Expected expected(Column::GraphDrawn);
    for (const char *untouched : {"Saveitem", "SaveGraphButton", "GraphPropertyButton",
                                  "GraphPropertyItem", "remembersavelabel"})
        expected.set(QString::fromLatin1(untouched), Cell::Untouched);
    for (int k = 0; k < 6; ++k) {
        expected.set(QStringLiteral("TextColor%1").arg(k), Cell::Hide);
        expected.set(QStringLiteral("LineNamLabel%1").arg(k), Cell::Hide);
    }
    EXPECT_EQ(Visibility::differences(world.form, before, expected.captionUntouched()),
              std::vector<std::string> {});

    // With no file name there is nothing to mend.
    if (fileInForce.isEmpty())
        return;
    // Mended in place, the same wizard's second Ok draws, adds no message and closes.
    ASSERT_TRUE(folder.write(fileInForce, userGraph));
    wizard->OkButton->click();
    EXPECT_EQ(world.prompts.messages.size(), 1u);
    EXPECT_TRUE(world.form.Picture1->hasGraph());
    EXPECT_TRUE(wizards().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
        Files, WizardFails,
        testing::Values(
                FailureCase {"NotAGraphFile", "notes.txt", "Shopping list\nmilk\n",
                             "This file does not begin with 'G' or 'g'. It is not indentified "
                             "as a graph input file"},
                FailureCase {"ABitmap", "Density.bmp", "BM6\x01\x02",
                             "This file does not begin with 'G' or 'g'. It is not indentified "
                             "as a graph input file"},
                FailureCase {"BrokenOff", "half.dat", "G\n10, 0, 1, 0\nSupply\n3\n0 0\n",
                             "This file does not exit or does not have the specific format!"},
                FailureCase {"MissingFile", "gone.dat", nullptr,
                             "This file does not exit or does not have the specific format!"},
                FailureCase {"NoFileInForce", "", nullptr,
                             "This file does not exit or does not have the specific format!"}),
        [](const testing::TestParamInfo<FailureCase> &info) {
            return std::string(info.param.name);
        });

// Line 2 hidden, line 1 red and without width, a grey background and a larger text pane: the
// wizard's graph starts from the defaults all the same.
TEST_F(WizardTest, DrawsWithTheDefaultSettingsAfterAnEarlierRestyling)
{
    // A first graph drawn and restyled through the property dialog: background 8, row 0 colour 4,
    // row 2 thickness 5 and style 3, and row 1 hidden.
    ASSERT_TRUE(folder.write(QStringLiteral("Density.dat"), threeLines));
    world.session.DensityGraphFile = QStringLiteral("Density.dat");
    world.form.DistributionButton_Click();
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto &form = static_cast<ImagePropertyForm &>(dialog);
        form.List1->setCurrentIndex(8);
        form.ColorCombo[0]->setCurrentIndex(4);
        form.ThickCombo[2]->setCurrentIndex(5);
        form.StyleCombo[2]->setCurrentIndex(3);
        form.VisibleCombo[1]->setCurrentIndex(1);
        form.Command1->click();
    });
    world.form.GraphPropertyButton->click();
    // Confirms that the restyling was committed before the wizard runs.
    ASSERT_EQ(world.graph.LineVisible[1], 1);
    // A larger text pane font that the wizard must reset.
    world.text.TextFontSize = 20;
    makeFileInForce(QStringLiteral("my.dat"), threeLines);
    // Only the wizard's drawing is recorded from here.
    surface.forget();

    openFromMenu()->OkButton->click();

    EXPECT_TRUE(world.prompts.messages.empty());
    // A default-built GraphState holds the settings the wizard must restore.
    const GraphState defaults;
    EXPECT_EQ(world.graph.BackgroundColorIndex, defaults.BackgroundColorIndex);
    EXPECT_EQ(world.graph.LineColor, defaults.LineColor);
    EXPECT_EQ(world.graph.LineThickness, defaults.LineThickness);
    EXPECT_EQ(world.graph.LineStyle, defaults.LineStyle);
    EXPECT_EQ(world.graph.LineVisible, defaults.LineVisible);
    // The font size returns to 12.
    EXPECT_EQ(world.text.TextFontSize, 12);
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(visible(world.form.LineNamLabel[k])) << k;
    std::vector<QColor> colours;
    for (const RecordedLine &line : surface.lines()) {
        // Lines in colour 0 are skipped and a run of lines in one colour counts once, so the list
        // gives the line colours in drawing order.
        if (line.color != paletteColor(0) && (colours.empty() || colours.back() != line.color))
            colours.push_back(line.color);
        // Every line is back to a 1-pixel solid pen.
        EXPECT_EQ(line.penWidth, 1);
        EXPECT_EQ(line.dashStyle, DrawingSurface::Solid);
    }
    // The default colours 9, 10 and 11 for rows 0 to 2, with hidden row 1 shown again.
    EXPECT_EQ(colours, (std::vector<QColor> {paletteColor(9), paletteColor(10), paletteColor(11)}));
    // Background back to colour 3, not the 8 set earlier.
    EXPECT_EQ(world.form.Picture1->image().pixelColor(1, 1), paletteColor(3));
}

TEST_F(WizardTest, CancelLeavesTheMainWindowAsItWas)
{
    ASSERT_TRUE(folder.write(QStringLiteral("Density.dat"), threeLines));
    world.session.DensityGraphFile = QStringLiteral("Density.dat");
    world.form.DistributionButton_Click();
    // State set after a drawing, which Cancel must keep.
    world.graph.LineVisible[1] = 1;
    world.text.TextFontSize = 20;
    makeFileInForce(QStringLiteral("my.dat"), userGraph);
    const Visibility::WindowState before(world.form);
    const GraphState graphBefore = world.graph;
    surface.forget();

    openFromMenu()->CancelButton->click();

    // Every window element is expected untouched, and the caption too.
    Visibility::Expected nothing(Column::Start);
    for (const QString &name : Visibility::elementNames())
        nothing.set(name, Cell::Untouched);
    EXPECT_EQ(Visibility::differences(world.form, before, nothing.captionUntouched()),
              std::vector<std::string> {});
    EXPECT_TRUE(surface.calls.empty());
    EXPECT_EQ(world.graph.LineVisible, graphBefore.LineVisible);
    EXPECT_EQ(world.graph.GraphTitle, graphBefore.GraphTitle);
    EXPECT_EQ(world.text.TextFontSize, 20);
    // The file in force is still the full data path.
    EXPECT_EQ(world.session.CurrentFileName, folder.path(QStringLiteral("my.dat")));
    EXPECT_TRUE(wizards().isEmpty());
}

// What a new user does: write a graph data file by hand from the graph data template, draw it
// through the wizard, give it a title and colours, save the picture and open it again.
TEST_F(WizardTest, AGraphOfTheUsersOwnFromTemplateToSavedBitmap)
{
    ASSERT_TRUE(folder.write(QStringLiteral("mygraph.dat"), userGraph));
    const QString dataFile = folder.path(QStringLiteral("mygraph.dat"));
    // The data file is loaded into the text pane and shown, as when a user edits it there.
    ASSERT_EQ(world.form.Text1->loadFile(dataFile, dataFile).status,
              TextPane::LoadResult::Status::Loaded);
    world.form.Text1->show();
    world.session.CurrentFileName = dataFile;

    // The wizard draws the file in force.
    openFromMenu()->OkButton->click();
    ASSERT_TRUE(world.prompts.messages.empty());
    // After the drawing the property button is shown.
    ASSERT_TRUE(visible(world.form.GraphPropertyButton));
    surface.forget();

    // The answer for the Change Title box that the action below opens.
    world.prompts.inputAnswers.push_back(QStringLiteral("Supply and demand"));
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto &form = static_cast<ImagePropertyForm &>(dialog);
        // Background 15, row 0 colour 1, row 1 thickness 2, a new title, then Ok.
        form.List1->setCurrentIndex(15);
        form.ColorCombo[0]->setCurrentIndex(1);
        form.ThickCombo[1]->setCurrentIndex(2);
        form.Changeheader->click();
        form.Command1->click();
    });
    world.form.GraphPropertyButton->click();
    // The wizard's graph is untitled, so the box offers Empty as its default.
    EXPECT_EQ(world.prompts.inputs.at(0).defaultText, QStringLiteral("Empty"));
    EXPECT_EQ(world.graph.GraphTitle, QStringLiteral("Supply and demand"));
    EXPECT_EQ(surface.printedTexts().front(), QStringLiteral("Supply and demand"));

    // The picture is saved under the name the wizard gave it, beside the data file.
    const QString picture = folder.path(QStringLiteral("mygraph.bmp"));
    // The picture name the wizard derived is in force, beside the data file.
    ASSERT_EQ(world.session.CurrentFileName, picture);
    const QImage drawn = world.form.Picture1->image();
    // Saved as BMP under that name; the data file itself stays as written.
    ASSERT_TRUE(drawn.save(world.session.CurrentFileName, "BMP"));
    EXPECT_EQ(folder.read(QStringLiteral("mygraph.dat")), userGraph);

    QImage reopened(picture);
    ASSERT_FALSE(reopened.isNull());
    // Compared after conversion to one format, since the reloaded BMP need not come back in the
    // format it was drawn in.
    EXPECT_EQ(reopened.convertToFormat(QImage::Format_RGB32),
              drawn.convertToFormat(QImage::Format_RGB32));
    // The background colour survives the round trip.
    EXPECT_EQ(reopened.pixelColor(1, 1), paletteColor(15));
}

} // namespace
