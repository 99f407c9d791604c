/*
 * Drives the main window's file views (the InputData, DenfData, Result and ReadMe rows below)
 * through a World of fakes and checks what each leaves in the text pane, in the session's
 * CurrentFileName, in the caption and in the visible controls. One table of View rows feeds three
 * parameterised suites: reads that succeed, reads that fail in five ways, and the affiliated case.
 * Single tests cover the read-me before a case is confirmed, a read-me in another letter case, the
 * Denf name given at confirmation, the result view and the pane's font. Each test snapshots the
 * window with Visibility::WindowState before acting, then expects Visibility::differences to
 * report nothing beyond the expected column.
 */
#include "permissions.h"
#include "scratchfolder.h"
#include "visibility.h"
#include "world.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

#include <tuple>

#include <unistd.h>

namespace {

using Visibility::Column;

// Messages are compared whole against world.prompts.messages: text, then title, then icon, the
// same shape the TooLarge row builds with the pane's own text.
const RecordedMessage fileError {"File Error", "Open File", MessageIcon::Exclamation};
const RecordedMessage notAvailable {"Not Available Now", "Lotmara", MessageIcon::Exclamation};

// Each row says how to start one view and what a read must leave behind it.
struct View
{
    const char *name;
    void (*run)(World &);
    const char *file;        // the file read, as it lies in the folder
    const char *nameInForce; // CurrentFileName afterwards
    Column column;
    bool dataFile; // answers "Not Available Now" in the affiliated case
};

// gtest prints a parameter with this overload when a test fails, so a failing row shows its name
// rather than its raw bytes.
void PrintTo(const View &row, std::ostream *out)
{
    *out << row.name;
}

// The read-me row differs in two ways: its file lies as Readme.txt while the name in force becomes
// ReadMe.txt, and it is no data file, so the affiliated case still reads it and a failed read
// keeps the earlier name.
const View views[] = {
        {"InputData", [](World &w) { w.form.InputDataButton->click(); }, "Ind.dat", "Ind.dat",
         Column::InputOrDenfView, true},
        {"DenfData", [](World &w) { w.form.DenfDataButton->click(); }, "Denf.dat", "Denf.dat",
         Column::InputOrDenfView, true},
        {"Result", [](World &w) { w.form.ResultButton->click(); }, "Ind.out", "Ind.out",
         Column::ResultView, true},
        {"ReadMe", [](World &w) { w.form.ReadMeItem->trigger(); }, "Readme.txt", "ReadMe.txt",
         Column::ReadMeView, false},
};

// A window in the idle workflow view of the independent case, with the result button
// enabled as after a run, in a fresh current folder.
class ViewTest : public testing::Test
{
protected:
    // Confirms the default case with OK, enables Result as a run would and sets Narvo.exe as the
    // name in force, so each test can tell whether a view replaced it; the dialogs shown by the
    // confirmation are cleared so they do not count against the test.
    void SetUp() override
    {
        // A fatal failure in SetUp stops gtest from running the test body, so no test runs without
        // its scratch folder.
        ASSERT_TRUE(folder.isValid());
        world.form.OkButton_Click();
        world.form.ResultButton->setEnabled(true);
        world.session.CurrentFileName = QStringLiteral("Narvo.exe"); // as a run leaves it
        world.prompts.modalDialogs.clear();
    }

    // Declared before world, so the folder is made before the World and outlives it when the
    // fixture is torn down.
    ScratchFolder folder;
    World world;
};

class ViewSuccess : public ViewTest, public testing::WithParamInterface<View>
{
};

TEST_P(ViewSuccess, ShowsTheWholeFileAndNamesIt)
{
    const View &view = GetParam();
    // Carriage-return line ends, a 0xA0 byte and a last line with no end check that the pane
    // neither rewrites nor completes the text. The literal is split after \xa0 because the hex
    // escape would otherwise swallow the following 1.
    const QByteArray bytes("G 2\r\n0.5,\xa0" "1\r\nlast line without end");
    ASSERT_TRUE(folder.write(QString::fromLatin1(view.file), bytes));
    // Old text in the pane must be replaced, not added to.
    world.form.Text1->setFileBytes("text shown before\n");
    // Taken after the pane is filled, so only what the view itself changes is compared.
    const Visibility::WindowState before(world.form);

    view.run(world);

    EXPECT_TRUE(world.prompts.messages.empty());
    // QTextDocument keeps each line break as U+2029 in its raw text and the 0xA0 byte comes out as
    // U+00A0, so every line and byte is accounted for.
    EXPECT_EQ(world.form.Text1->document()->toRawText(),
              QStringLiteral(u"G 2\u20290.5,\u00a01\u2029last line without end"));
    EXPECT_EQ(world.session.CurrentFileName, QString::fromLatin1(view.nameInForce));
    // The caption is the program name, four blanks, then the name in force, e.g. "Lotmara
    // ReadMe.txt" for the read-me row.
    const QString caption = QStringLiteral("Lotmara    ") + QString::fromLatin1(view.nameInForce);
    EXPECT_EQ(Visibility::differences(world.form, before,
                                      Visibility::Expected(view.column).caption(caption)),
              std::vector<std::string> {});
    // Saving it unedited gives the file back byte for byte, to the file it came from.
    EXPECT_EQ(world.form.Text1->fileBytes(), bytes);
    // fileToWrite maps the name in force back to the file's real spelling: for the read-me row
    // ReadMe.txt gives Readme.txt.
    EXPECT_EQ(world.form.Text1->fileToWrite(world.session.CurrentFileName),
              QString::fromLatin1(view.file));
}

TEST_P(ViewSuccess, AnEmptyFileGivesAnEmptyPane)
{
    const View &view = GetParam();
    ASSERT_TRUE(folder.write(QString::fromLatin1(view.file), QByteArray()));
    world.form.Text1->setFileBytes("text shown before\n");
    view.run(world);
    // An empty file is not an error: no message, an empty but visible pane, and a caption naming
    // the file.
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_TRUE(world.form.Text1->toPlainText().isEmpty());
    EXPECT_TRUE(world.form.Text1->isVisibleTo(&world.form));
    EXPECT_EQ(world.form.windowTitle(),
              QStringLiteral("Lotmara    ") + QString::fromLatin1(view.nameInForce));
}

// Each test is named after its row, e.g. Views/ViewSuccess.ShowsTheWholeFileAndNamesIt/ReadMe.
INSTANTIATE_TEST_SUITE_P(Views, ViewSuccess, testing::ValuesIn(views),
                         [](const testing::TestParamInfo<View> &info) {
                             return std::string(info.param.name);
                         });

// Five ways a read can fail, each set up in the folder before the view runs.
enum class Bad { Missing, Folder, NoReadPermission, Binary, TooLarge };

struct BadFile
{
    const char *name;
    Bad kind;
};

void PrintTo(const BadFile &row, std::ostream *out)
{
    *out << row.name;
}

const BadFile badFiles[] = {
        {"Missing", Bad::Missing},
        {"Folder", Bad::Folder},
        {"NoReadPermission", Bad::NoReadPermission},
        {"Binary", Bad::Binary},
        {"TooLarge", Bad::TooLarge},
};

// Every view is crossed with every bad kind: four rows times five kinds gives twenty tests, named
// like InputData_Folder.
class ViewFailure : public ViewTest, public testing::WithParamInterface<std::tuple<View, BadFile>>
{
};

// The pane is shown empty, Save stays available, the caption is not changed; a data-file
// view names its file, the read-me view leaves the name in force as it was.
TEST_P(ViewFailure, ShowsTheMessageAndLeavesAnEmptyPane)
{
    const auto &[view, bad] = GetParam();
    const QString file = QString::fromLatin1(view.file);
    switch (bad.kind) {
    // Nothing is written, so the file is absent from the fresh folder.
    case Bad::Missing:
        break;
    case Bad::Folder:
        // A directory with the file's exact name exists but cannot be read as text.
        ASSERT_TRUE(QDir(folder.path()).mkdir(file));
        break;
    case Bad::NoReadPermission:
        SKIP_UNLESS_FILE_PERMISSIONS_BIND();
        ASSERT_TRUE(folder.write(file, "secret\n"));
        // Leaving only the owner's write flag takes away every read flag, so opening the file for
        // reading fails.
        ASSERT_TRUE(QFile::setPermissions(folder.path(file), QFileDevice::WriteOwner));
        break;
    case Bad::Binary:
        // The explicit length of 10 keeps the three zero bytes at the end; the pointer-only
        // constructor would stop at the first of them.
        ASSERT_TRUE(folder.write(file, QByteArray("\x7f" "ELF\x02\x01\x01\0\0\0", 10)));
        break;
    // The braces scope the QFile so it is closed before the view runs; resize grows the empty file
    // to TextPane::Capacity + 1 bytes without writing them, one byte over the limit.
    case Bad::TooLarge: {
        QFile sparse(folder.path(file));
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(TextPane::Capacity + 1));
        break;
    }
    }
    world.form.Text1->setFileBytes("text shown before\n");
    const Visibility::WindowState before(world.form);

    view.run(world);

    // Only an oversized file gets the pane's own message; every other kind reports the shared
    // fileError.
    const RecordedMessage expectedMessage =
            bad.kind == Bad::TooLarge
            ? RecordedMessage {TextPane::tooLargeMessage(), "Open File", MessageIcon::Exclamation}
            : fileError;
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {expectedMessage});
    // On every failure the pane is emptied and marks the read as failed.
    EXPECT_TRUE(world.form.Text1->toPlainText().isEmpty());
    EXPECT_TRUE(world.form.Text1->loadFailed());
    // A data-file view sets its name even when the read fails; the read-me row keeps Narvo.exe
    // from SetUp.
    EXPECT_EQ(world.session.CurrentFileName,
              view.dataFile ? QString::fromLatin1(view.nameInForce) : QStringLiteral("Narvo.exe"));
    // captionUntouched expects the caption to stay as it was, unlike the success case, which
    // expects the new name in it.
    EXPECT_EQ(Visibility::differences(world.form, before,
                                      Visibility::Expected(view.column).captionUntouched()),
              std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(
        Views, ViewFailure, testing::Combine(testing::ValuesIn(views), testing::ValuesIn(badFiles)),
        [](const testing::TestParamInfo<std::tuple<View, BadFile>> &info) {
            return std::string(std::get<0>(info.param).name) + "_"
                    + std::get<1>(info.param).name;
        });

// Not derived from ViewTest: its SetUp would confirm the default case, and this suite must choose
// the other case first.
class AffiliatedCase : public testing::TestWithParam<View>
{
};

// In the affiliated case the data-file views give up after setting up the text view and
// close it again; the read-me view works as in the independent case.
TEST_P(AffiliatedCase, DataFileViewsAreNotAvailable)
{
    const View &view = GetParam();
    // The folder and the row's file come before the World, as in the fixture.
    ScratchFolder folder;
    ASSERT_TRUE(folder.write(QString::fromLatin1(view.file), "present\n"));
    World world;
    // choose[1] is the affiliated case; OK then confirms it.
    world.form.choose[1]->setChecked(true);
    world.form.OkButton_Click();
    world.form.ResultButton->setEnabled(true); // as the run command leaves it in this case
    // The row's file exists under the name set here, so a message cannot come from a missing file.
    world.session.InputDataFile = QStringLiteral("Ind.dat"); // from an earlier independent case
    world.session.DenfDataFile = QStringLiteral("Denf.dat");
    world.session.OutputDataFile = QStringLiteral("Ind.out");
    // A marker that a data-file view must leave as it is.
    world.session.CurrentFileName = QStringLiteral("before");
    const Visibility::WindowState before(world.form);

    view.run(world);

    // The read-me row shows its file as it does in the independent case and the test ends there.
    if (!view.dataFile) {
        EXPECT_TRUE(world.prompts.messages.empty());
        EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("present\n"));
        EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    ReadMe.txt"));
        return;
    }
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {notAvailable});
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("before"));
    EXPECT_TRUE(world.form.Text1->toPlainText().isEmpty());
    // then(Column::Close) expects the view's own changes followed by those of closing the file.
    EXPECT_EQ(Visibility::differences(world.form, before,
                                      Visibility::Expected(view.column).then(Column::Close)),
              std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(Views, AffiliatedCase, testing::ValuesIn(views),
                         [](const testing::TestParamInfo<View> &info) {
                             return std::string(info.param.name);
                         });

TEST(ReadMeView, WorksBeforeACaseIsConfirmed)
{
    ScratchFolder folder;
    ASSERT_TRUE(folder.write(QStringLiteral("Readme.txt"), "Lotmara\r\n"));
    World world;
    // The Help menu is usable before any case is confirmed.
    ASSERT_TRUE(isMenuEnabled(world.form.HelpItem));
    world.form.ReadMeItem->trigger();
    EXPECT_TRUE(world.prompts.messages.empty());
    // The CRLF line end shows as a single line break.
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("Lotmara\n"));
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("ReadMe.txt"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    ReadMe.txt"));
    // Save stays reachable from both the button and the menu after the read-me view.
    EXPECT_TRUE(world.form.SaveGraphButton->isVisibleTo(&world.form));
    EXPECT_TRUE(world.form.Saveitem->isEnabled());
}

// The read-me view leaves the chooser alone: it stays whole above the text pane, the pane's
// lines never showing through it.
TEST(ReadMeView, BeforeACaseTheChooserStaysWholeAboveThePane)
{
    ScratchFolder folder;
    QByteArray lines;
    // 200 long lines fill the whole pane, so any overlap with the chooser would show text.
    for (int i = 0; i < 200; ++i)
        lines += "The read-me text runs across the whole pane, line after line after line.\n";
    ASSERT_TRUE(folder.write(QStringLiteral("Readme.txt"), lines));
    World world;
    world.form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&world.form));
    // The chooser's rectangle in window coordinates, the area grabbed before and after the view.
    const QRect chooser(world.form.ChooseFrame->mapTo(&world.form, QPoint(0, 0)),
                        world.form.ChooseFrame->size());
    // Without this overlap the pixel comparison below would prove nothing.
    ASSERT_TRUE(world.form.Text1->geometry().intersects(world.form.ChooseFrame->geometry()));
    const QImage before = world.form.grab(chooser).toImage();

    world.form.ReadMeItem->trigger();
    ASSERT_TRUE(world.form.Text1->isVisible());
    EXPECT_TRUE(world.form.ChooseFrame->isVisible());
    // An image identical pixel for pixel means the pane drew nothing over the chooser.
    EXPECT_EQ(world.form.grab(chooser).toImage(), before);
}

// On Linux the read-me may be spelt in another letter case; Save goes back to that file.
TEST(ReadMeView, FindsTheFileInAnyLetterCaseAndSaveWritesToIt)
{
    ScratchFolder folder;
    // Only a differently cased readme.TXT exists in the folder.
    ASSERT_TRUE(folder.write(QStringLiteral("readme.TXT"), "lower case\n"));
    World world;
    world.form.ReadMeItem_Click();
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("lower case\n"));
    // The name in force keeps the standard spelling while the file to save is the one found.
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("ReadMe.txt"));
    EXPECT_EQ(world.form.Text1->fileToWrite(world.session.CurrentFileName),
              QStringLiteral("readme.TXT"));
}

TEST_F(ViewTest, TheDenfViewReadsTheNameGivenInTheConfirmationDialog)
{
    ASSERT_TRUE(folder.write(QStringLiteral("Denf.dat"), "default\n"));
    ASSERT_TRUE(folder.write(QStringLiteral("mine.dat"), "mine\n"));
    // mine.dat is queued as the answer to an input prompt and the click on Option3 as the action
    // for a modal dialog, both before AnotherButton_Click runs.
    world.prompts.inputAnswers = {QStringLiteral("mine.dat")};
    world.prompts.modalActions.push_back(
            [](QDialog &dialog) { dialog.findChild<QRadioButton *>("Option3")->click(); });
    world.form.AnotherButton_Click();
    world.form.choose[0]->setChecked(true);
    world.form.OkButton_Click();

    // Read through the menu item rather than the button; the file read is mine.dat, not the
    // Denf.dat that also exists.
    world.form.DenfDataItem->trigger();
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("mine\n"));
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("mine.dat"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    mine.dat"));
    EXPECT_EQ(world.form.Text1->fileToWrite(world.session.CurrentFileName),
              QStringLiteral("mine.dat"));
}

TEST_F(ViewTest, TheResultViewShowsAnEarlierRunOrReportsTheMissingFile)
{
    // No Ind.out yet: the view reports fileError but still takes Ind.out as the name in force.
    world.form.ResultButton->click();
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {fileError});
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.out"));

    ASSERT_TRUE(folder.write(QStringLiteral("Ind.out"), "earlier run\n"));
    world.form.ResultDataItem->trigger();
    // Still one message, so the second read raised none.
    EXPECT_EQ(world.prompts.messages.size(), 1u);
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("earlier run\n"));
    // After the result view both remembersavelabel and SaveGraphButton are hidden.
    EXPECT_FALSE(world.form.remembersavelabel->isVisibleTo(&world.form));
    EXPECT_FALSE(world.form.SaveGraphButton->isVisibleTo(&world.form));
}

TEST_F(ViewTest, AViewKeepsThePanesFontAndColours)
{
    ASSERT_TRUE(folder.write(QStringLiteral("Ind.dat"), "30 2\n"));
    // A non-default family, size and style, so a view that reset the font would be caught.
    QFont font(QStringLiteral("Courier New"), 16);
    font.setItalic(true);
    world.form.Text1->setFont(font);
    const QPalette colors = world.form.Text1->palette();
    world.form.InputDataButton_Click();
    EXPECT_EQ(world.form.Text1->font(), font);
    EXPECT_EQ(world.form.Text1->palette(), colors);
}

} // namespace
