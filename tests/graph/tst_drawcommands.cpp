/*
 * Tests the graph commands of the main window end to end, with each test running in a temporary
 * working folder so graph files can be written under their relative names. The fixture points the
 * form's drawing at a RecordingSurface, so the tests can check both the drawing calls and the
 * resulting picture. Each command path is checked for a good file: the .dat name becomes a .bmp
 * document name, the title and legend update, and the graph buttons appear. Other tests cover an
 * unreadable file, a name too short to rename, the affiliated case and a range the renderer
 * rejects, asserting which prompts appear and in what order.
 */
#include "drawcommands.h"
#include "printers.h"
#include "recordingsurface.h"
#include "world.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A well-formed graph file: a 'G' line, a line of four numbers, then two named lines, each given
// as its point count followed by that many point pairs, and a closing END. It yields two legend
// entries, with "Bidder 2" as the second.
const QByteArray twoLines
    = "G\n2, 0, 1, 0\n\"Bidder 1\"\n2\n0 0\n2 1\n\"Bidder 2\"\n2\n0 1\n2 0\nEND\n";

// The command's own message, which follows the reader's message whenever reading the graph file
// fails.
const RecordedMessage failureToDraw {QStringLiteral("Failure to draw the graph"),
                                     QStringLiteral("Drawing"), MessageIcon::Exclamation};

// The main window after a run of the independent case, in a working folder of its own, with
// the graph surface recorded.
class DrawCommandTest : public testing::Test
{
protected:
    // Every graph file name is relative, so the working folder must be the temporary one before
    // any test writes or draws.
    void SetUp() override
    {
        // ASSERT in SetUp stops the test before any file could be written into the real working
        // folder.
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir::setCurrent(folder.path()));
        // The three file names the commands read; the tests expect the picture names derived from
        // them.
        world.session.DensityGraphFile = QStringLiteral("Density.dat");
        world.session.CumuGraphFile = QStringLiteral("Cumu.dat");
        world.session.BiddingGraphFile = QStringLiteral("Bidding.dat");
        // Sends all drawing through the recording surface, so calls and pixels can be inspected
        // afterwards.
        world.form.surface = &surface;
        // Enables the buttons because QPushButton::click does nothing on a disabled button, so the
        // parameterised click rows would otherwise test nothing.
        for (QPushButton *button :
             {world.form.DistributionButton, world.form.CumfButton, world.form.BiddingButton})
            button->setEnabled(true);
        setMenuEnabled(world.form.GraphicItem, true);
    }

    // Restores the folder saved at construction, before the temporary folder is removed with the
    // fixture.
    void TearDown() override { QDir::setCurrent(startFolder); }

    // This is a static helper, so a failed ASSERT only returns from it; the test then goes on
    // without the file.
    static void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile file(name);
        // The QFile closes when it goes out of scope, which flushes the bytes before the command
        // under test reads them.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    void drawDensity()
    {
        drawGraphCommand(world.session.DensityGraphFile, world.form, world.session, world.graph,
                         world.prompts);
    }

    // Asks for visibility relative to the form, so the answer does not depend on the top-level
    // window ever being shown.
    bool visible(QWidget *widget) { return widget->isVisibleTo(&world.form); }
    GraphSurface &picture() { return *world.form.Picture1; }

    // Captured at construction, before SetUp changes the working folder; it must be declared
    // before anything that changes the folder.
    const QString startFolder = QDir::currentPath();
    QTemporaryDir folder;
    World world;
    // Declared after world because it wraps world.form.Picture1; members are built in declaration
    // order, so moving it up would read a form that does not exist yet.
    RecordingSurface surface {*world.form.Picture1};
};

// One way of invoking a graph command, paired with the session file it reads and the picture name
// it should produce.
struct CommandCase
{
    const char *name;
    std::function<void(Form1 &)> run;
    // Pointer to the Session member that holds the file name this command reads, so the row can
    // write the matching file.
    QString Session::*graphFile;
    // The expected document name: the file name minus its last four characters, with ".bmp" added.
    const char *picture;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const CommandCase &row, std::ostream *out)
{
    *out << row.name;
}

class DrawCommand : public DrawCommandTest, public testing::WithParamInterface<CommandCase>
{
};

// Writes twoLines to the row's file, runs the row's command, then checks the title, document name,
// legend, enabled items and picture.
TEST_P(DrawCommand, DrawsTheGraphFileAndMakesThePictureTheDocument)
{
    const CommandCase &row = GetParam();
    writeFile(world.session.*row.graphFile, twoLines);
    const QString pictureName = QString::fromLatin1(row.picture);

    row.run(world.form);

    EXPECT_TRUE(world.prompts.messages.empty());
    // The title is the fixed prefix with four spaces, followed by the picture name.
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    ") + pictureName);
    EXPECT_EQ(world.session.CurrentFileName, pictureName);
    EXPECT_EQ(world.graph.GraphTitle, pictureName);
    EXPECT_EQ(world.graph.GraphError, 0);
    // The first text printed on the surface is the graph title, which the command sets to the
    // picture name.
    EXPECT_EQ(surface.printedTexts().front(), pictureName);

    EXPECT_TRUE(visible(world.form.Picture1));
    EXPECT_FALSE(visible(world.form.Text1));
    EXPECT_FALSE(visible(world.form.Image1));
    EXPECT_FALSE(visible(world.form.Image2));
    EXPECT_FALSE(visible(world.form.remembersavelabel));
    EXPECT_TRUE(visible(world.form.SaveGraphButton));
    EXPECT_TRUE(visible(world.form.GraphPropertyButton));
    EXPECT_TRUE(world.form.GraphPropertyItem->isEnabled());
    EXPECT_TRUE(world.form.PrintItem->isEnabled());
    EXPECT_TRUE(world.form.Saveitem->isEnabled());
    EXPECT_TRUE(world.form.SaveAsItem->isEnabled());
    // twoLines holds two lines, so only legend slots 0 and 1 are shown out of the six.
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(visible(world.form.TextColor[k]), k < 2) << k;
        EXPECT_EQ(visible(world.form.LineNamLabel[k]), k < 2) << k;
    }
    EXPECT_EQ(world.form.LineNamLabel[1]->text(), QStringLiteral("Bidder 2"));

    // The picture on the surface is the graph, on its cyan background.
    EXPECT_TRUE(picture().hasGraph());
    // Pixel (1, 1) lies outside the plotted area, so it shows the background the renderer cleared
    // to.
    EXPECT_EQ(picture().image().pixelColor(1, 1), QColor(0, 128, 128));
}

// Each graph has both a toolbar button and a menu action, and both must behave the same; the name
// generator gives each row a readable test name.
INSTANTIATE_TEST_SUITE_P(
    Commands, DrawCommand,
    testing::Values(CommandCase {"DistributionButton",
                                 [](Form1 &form) { form.DistributionButton->click(); },
                                 &Session::DensityGraphFile, "Density.bmp"},
                    CommandCase {"DensityItem", [](Form1 &form) { form.DensityItem->trigger(); },
                                 &Session::DensityGraphFile, "Density.bmp"},
                    CommandCase {"CumfButton", [](Form1 &form) { form.CumfButton->click(); },
                                 &Session::CumuGraphFile, "Cumu.bmp"},
                    CommandCase {"CumfItem", [](Form1 &form) { form.CumfItem->trigger(); },
                                 &Session::CumuGraphFile, "Cumu.bmp"},
                    CommandCase {"BiddingButton", [](Form1 &form) { form.BiddingButton->click(); },
                                 &Session::BiddingGraphFile, "Bidding.bmp"},
                    CommandCase {"BidItem", [](Form1 &form) { form.BidItem->trigger(); },
                                 &Session::BiddingGraphFile, "Bidding.bmp"}),
    [](const testing::TestParamInfo<CommandCase> &info) { return std::string(info.param.name); });

// Draws Cumu.dat, changes a line setting, then rewrites the file and draws again; the second draw
// must read the new contents but keep the changed setting.
TEST_F(DrawCommandTest, DrawingAgainReadsTheFileAgainWithTheSettingsInForce)
{
    writeFile(QStringLiteral("Cumu.dat"), twoLines);
    world.form.CumfButton_Click();
    // A LineVisible value of 1 hides slot 1, as in the NotVisible case of the renderer tests.
    world.graph.LineVisible[1] = 1;
    // Names without quotes, and one point per line.
    writeFile(QStringLiteral("Cumu.dat"),
              "G\n2,0,1,0\nFirst again\n1\n1 1\nSecond again\n1\n1 1\nEND\n");
    world.form.CumfButton_Click();

    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    Cumu.bmp"));
    EXPECT_EQ(world.form.LineNamLabel[0]->text(), QStringLiteral("First again"));
    // The setting survives the redraw, so the second line's legend stays hidden.
    EXPECT_FALSE(visible(world.form.LineNamLabel[1]));
    EXPECT_EQ(world.graph.RowName[1], QStringLiteral("Second again"));
}

// With RuvuCase set to 1, the command refuses to draw but still tidies the main view.
TEST_F(DrawCommandTest, TheAffiliatedCaseIsNotAvailable)
{
    // The widgets shown and the document name set below let the test prove that the refusal hides
    // the widgets but keeps the name.
    world.session.RuvuCase = 1;
    world.session.CurrentFileName = QStringLiteral("Ind.out");
    world.form.Text1->show();
    world.form.remembersavelabel->show();
    world.form.TextColor[0]->show();
    world.form.LineNamLabel[0]->show();
    writeFile(QStringLiteral("Density.dat"), twoLines);

    // Density.dat is valid, so the only reason for refusing is the case flag.
    world.form.DistributionButton_Click();

    ASSERT_EQ(world.prompts.messages.size(), 1u);
    EXPECT_EQ(world.prompts.messages[0],
              (RecordedMessage {QStringLiteral("Not Available Now"), QStringLiteral("Lotmara"),
                                MessageIcon::Exclamation}));
    EXPECT_FALSE(visible(world.form.Text1));
    EXPECT_FALSE(visible(world.form.remembersavelabel));
    EXPECT_FALSE(visible(world.form.TextColor[0]));
    EXPECT_FALSE(visible(world.form.LineNamLabel[0]));
    EXPECT_FALSE(visible(world.form.Picture1));
    EXPECT_FALSE(world.form.PrintItem->isEnabled());
    // The document name is unchanged and nothing reached the surface, so the refusal happens
    // before any reading or clearing.
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.out"));
    // An empty call record shows the surface was not even cleared.
    EXPECT_TRUE(surface.calls.empty());
}

// A graph file that the reader rejects, together with the message the reader is expected to show
// for it.
struct FailedReadCase
{
    const char *name;
    const char *contents; // null: no file
    const char *readerMessage;
};

// Names the row in test listings instead of dumping its bytes.
void PrintTo(const FailedReadCase &row, std::ostream *out)
{
    *out << row.name;
}

// Joins the drawing fixture with the FailedReadCase rows.
class FailedRead : public DrawCommandTest, public testing::WithParamInterface<FailedReadCase>
{
};

// The reader's own message, then the command's. The empty surface is shown and the graph file
// stays the document in force; the surface has no graph, so Save has nothing to write over it.
TEST_P(FailedRead, ShowsAnEmptySurfaceAndKeepsTheGraphButtons)
{
    const FailedReadCase &row = GetParam();
    if (row.contents)
        writeFile(QStringLiteral("Density.dat"), row.contents);
    // A distinct title, so the test can check that a failed read leaves the title alone.
    world.form.setWindowTitle(QStringLiteral("Lotmara   Narvo.exe"));

    world.form.DistributionButton_Click();

    ASSERT_EQ(world.prompts.messages.size(), 2u);
    EXPECT_EQ(world.prompts.messages[0].text, QString::fromLatin1(row.readerMessage));
    EXPECT_EQ(world.prompts.messages[0].title, QStringLiteral("Drawing Graph"));
    EXPECT_EQ(world.prompts.messages[1], failureToDraw);
    EXPECT_EQ(world.graph.GraphError, 1);
    // The .dat name becomes the document, because the read failed before a picture name was made.
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Density.dat"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara   Narvo.exe"));
    EXPECT_TRUE(visible(world.form.Picture1));
    EXPECT_FALSE(picture().hasGraph());
    EXPECT_TRUE(world.form.Saveitem->isEnabled());
    EXPECT_TRUE(world.form.SaveAsItem->isEnabled());
    EXPECT_TRUE(world.form.PrintItem->isEnabled());
    EXPECT_FALSE(visible(world.form.SaveGraphButton));
    EXPECT_FALSE(visible(world.form.GraphPropertyButton));
    EXPECT_FALSE(world.form.GraphPropertyItem->isEnabled());
    // Only clears reach the surface: nothing is scaled or drawn after the reader fails.
    ASSERT_EQ(surface.calls.size(), 2u); // the two clears
    EXPECT_EQ(surface.calls[0].op, SurfaceCall::Op::Clear);
    EXPECT_EQ(surface.calls[1].op, SurfaceCall::Op::Clear);
}

// The reader rejects a missing file, a first line other than 'G' or 'g', and a file whose point
// count (3) is larger than the pairs it holds, with no END.
INSTANTIATE_TEST_SUITE_P(
    Files, FailedRead,
    testing::Values(
        FailedReadCase {"Missing", nullptr,
                        "This file does not exit or does not have the specific format!"},
        FailedReadCase {"NotAGraphFile", "Hello\n",
                        "This file does not begin with 'G' or 'g'. It is not indentified "
                        "as a graph input file"},
        FailedReadCase {"CutShort", "G\n2,0,1,0\nA\n3\n1 1\n",
                        "This file does not exit or does not have the specific format!"}),
    [](const testing::TestParamInfo<FailedReadCase> &info) {
        return std::string(info.param.name);
    });

// A failed read right after a successful draw: the graph buttons stay from the earlier draw, while
// the legend and graph are cleared.
TEST_F(DrawCommandTest, AFailedReadAfterADrawnGraphKeepsItsButtonsAndHidesItsLegend)
{
    writeFile(QStringLiteral("Cumu.dat"), twoLines);
    world.form.CumfButton_Click();
    // No file was written for the density graph, so its read fails and adds both prompts.
    world.form.DistributionButton_Click(); // Density.dat is missing

    ASSERT_EQ(world.prompts.messages.size(), 2u);
    EXPECT_TRUE(visible(world.form.SaveGraphButton));
    EXPECT_TRUE(visible(world.form.GraphPropertyButton));
    EXPECT_TRUE(world.form.GraphPropertyItem->isEnabled());
    EXPECT_FALSE(visible(world.form.TextColor[0]));
    EXPECT_FALSE(picture().hasGraph());
    EXPECT_EQ(picture().image().pixelColor(1, 1), QColor(0, 128, 128)); // cleared in cyan
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Density.dat"));
}

// "G.d" has three characters, too few to remove the four-character extension, so the command stops
// with a file error before drawing.
TEST_F(DrawCommandTest, AGraphFileNameShorterThanFourCharactersIsAFileError)
{
    world.session.DensityGraphFile = QStringLiteral("G.d");
    writeFile(QStringLiteral("G.d"), twoLines);

    world.form.DistributionButton_Click();

    ASSERT_EQ(world.prompts.messages.size(), 1u);
    EXPECT_EQ(world.prompts.messages[0],
              (RecordedMessage {QStringLiteral("File Error"), QStringLiteral("Open File"),
                                MessageIcon::Exclamation}));
    EXPECT_EQ(world.graph.GraphError, 0);
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("G.d"));
    EXPECT_TRUE(visible(world.form.Picture1));
    EXPECT_FALSE(picture().hasGraph());
    EXPECT_FALSE(visible(world.form.SaveGraphButton));
    // The title goes back to the welcome text rather than showing a picture name.
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Welcom Lotmara"));
}

// The renaming always drops four characters, whatever they are: "Graph1" has six characters, loses
// "ph1" plus one more, and leaves "Gr", giving "Gr.bmp".
TEST_F(DrawCommandTest, ANameWithoutAThreeLetterExtensionStillLosesFourCharacters)
{
    world.session.BiddingGraphFile = QStringLiteral("Graph1");
    writeFile(QStringLiteral("Graph1"), twoLines);
    world.form.BiddingButton_Click();
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Gr.bmp"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    Gr.bmp"));

    QString picture;
    // pictureName keeps any folder part: it only replaces the last four characters.
    EXPECT_TRUE(pictureName(QStringLiteral("data/Bidding.dat"), picture));
    EXPECT_EQ(picture, QStringLiteral("data/Bidding.bmp"));
    // "a.da" has exactly four characters, so nothing is left before ".bmp", and the call still
    // succeeds.
    EXPECT_TRUE(pictureName(QStringLiteral("a.da"), picture));
    EXPECT_EQ(picture, QStringLiteral(".bmp"));
    // Three characters are too few, so the call returns false, as in the file-error test above.
    EXPECT_FALSE(pictureName(QStringLiteral("abc"), picture));
}

// A graph the renderer cannot draw still becomes the document in force; what was drawn of it
// stays on the surface.
TEST_F(DrawCommandTest, AGraphThatCannotBeDrawnIsReportedByTheRenderer)
{
    // The first two numbers of the header are equal, the same zero x range that the renderer tests
    // show failing.
    writeFile(QStringLiteral("Density.dat"), "G\n0,0,1,0\nA\n1\n0 0\nEND\n");
    world.form.DistributionButton_Click();

    ASSERT_EQ(world.prompts.messages.size(), 1u);
    EXPECT_EQ(world.prompts.messages[0].text,
              QStringLiteral("Draw failed! Please check your data file!"));
    EXPECT_EQ(world.graph.GraphError, 1);
    // Reading succeeded, so the picture name is set, and only the renderer's message appears, not
    // the command's failure message.
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Density.bmp"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    Density.bmp"));
    EXPECT_TRUE(visible(world.form.SaveGraphButton));
}

} // namespace
