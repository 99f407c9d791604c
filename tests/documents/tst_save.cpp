/*
 * Tests for Save and Save As on each kind of document the main form can hold: the text pane, the
 * drawn graph and the loaded picture. Every test works in the fixture's working folder and judges
 * the outcome by the bytes written, the name in force in the session, the window caption, the
 * dialogs and messages the prompts recorded, and the folder's entries. Those entries show whether
 * a save left any stray or temporary file behind. Parameterised suites run one scenario over
 * several typed names or write faults. Where a test makes the folder or a file read-only, it gives
 * the owner's permissions back right after the save so the later checks can list and read the
 * folder.
 */
#include "document.h"
#include "documenttest.h"
#include "drawcommands.h"
#include "filelists.h"
#include "openform.h"
#include "permissions.h"
#include "saveform.h"
#include "twipsplacer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <unistd.h>

namespace {

using Visibility::Cell;

// The message a save gives when there is nothing it can write.
const RecordedMessage nothingToBeSaved {"Nothing to be saved!", "Save...",
                                        MessageIcon::Exclamation};
// The message Save As gives when the typed name cannot be written to.
const RecordedMessage inputProperly {"please input file name properly.", "Save file",
                                     MessageIcon::Exclamation};

// Builds the failure message for a write fault; the number is appended as given, with its leading
// blank, e.g. " 75" gives "...File Error 75".
RecordedMessage notSaved(const char *number)
{
    return {QStringLiteral("Not saved! The file is left as it was. File Error")
                    + QString::fromLatin1(number),
            QStringLiteral("Save..."), MessageIcon::Exclamation};
}

// Two named lines of two points each, in the graph data format the drawing command reads.
const QByteArray graphFile = "G\n2, 0, 1, 0\n\"Bidder 1\"\n2\n0 0\n2 1\n\"Bidder 2\"\n2\n0 1\n2 "
                             "0\nEND\n";

class SaveTest : public DocumentTest
{
protected:
    // A text in the pane under a name, as a data-file view leaves it.
    void showText(const QByteArray &bytes, const QString &name)
    {
        // The pane is filled, shown and given a name, and both save items are enabled, without
        // going through any view that would normally do this.
        world.form.Text1->setFileBytes(bytes);
        world.form.Text1->show();
        world.form.Saveitem->setEnabled(true);
        world.form.SaveAsItem->setEnabled(true);
        world.session.CurrentFileName = name;
    }

    void drawDensity()
    {
        // The graph is drawn from Density.dat; on success the name in force becomes the bitmap's
        // name, as later tests check.
        world.session.DensityGraphFile = QStringLiteral("Density.dat");
        drawGraphCommand(world.session.DensityGraphFile, world.form, world.session, world.graph,
                         world.prompts);
    }

    // The names in the working folder: a save leaves no temporary file behind.
    static QStringList entries()
    {
        // Hidden entries are listed too, so a dot-named temporary file left by a save would show
        // up.
        return QDir::current().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }
};

// --- The save dialog ---

TEST_F(SaveTest, TheSaveDialogHasItsControlsAtTheirDesignPlaces)
{
    // The dialog is built directly, outside any save, to check its layout against its design sizes
    // in twips.
    SaveForm form(world.form, world.session, world.prompts, world.form.placer());
    EXPECT_EQ(form.objectName(), QStringLiteral("SaveForm"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Save File..."));
    EXPECT_EQ(form.size(), QSize(306, 296));
    struct Placement
    {
        const char *name;
        const char *caption;
        TwipsRect bounds;
    };
    const Placement controls[] = {
            {"SaveInLable", "Save in", {120, 120, 735, 375}},
            {"Drive1", nullptr, {120, 480, 2175, 315}},
            {"Dir1", nullptr, {120, 840, 2175, 1890}},
            {"FileName", "File Name", {2520, 120, 1215, 255}},
            {"FileNameText", "", {2520, 480, 1935, 285}},
            {"File1", nullptr, {2520, 720, 1935, 3600}},
            {"OkButton", "&Ok", {480, 3000, 1215, 495}},
            {"CancelButton", "&Cancel", {480, 3720, 1215, 495}},
    };
    // Each bound is compared on its own so a failure names the control and the field that is off.
    for (const Placement &control : controls) {
        const auto *widget = form.findChild<QWidget *>(QString::fromLatin1(control.name));
        ASSERT_NE(widget, nullptr) << control.name;
        const TwipsRect bounds = world.form.placer().bounds(*widget);
        EXPECT_EQ(bounds.left, control.bounds.left) << control.name;
        EXPECT_EQ(bounds.top, control.bounds.top) << control.name;
        EXPECT_EQ(bounds.width, control.bounds.width) << control.name;
        EXPECT_EQ(bounds.height, control.bounds.height) << control.name;
        // A null caption skips the text check; an empty one requires the control's text to be
        // empty.
        if (control.caption) {
            EXPECT_EQ(widget->property("text").toString(), QString::fromLatin1(control.caption))
                    << control.name;
        }
    }
    EXPECT_TRUE(form.OkButton->isDefault());
    // Both the folder list and the file list start at the working folder.
    EXPECT_EQ(form.Dir1->path(), QDir::currentPath());
    EXPECT_EQ(form.File1->path(), QDir::currentPath());
}

TEST_F(SaveTest, AClickOnAFileCopiesItsNameAndAFolderChangeListsItsFiles)
{
    showText("x", QStringLiteral("Ind.dat"));
    write("Ind.dat", "1\n");
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("sub")));
    write("sub/other.txt", "2\n");
    saveAs([](SaveForm &form) {
        ASSERT_TRUE(form.File1->selectFile(QStringLiteral("Ind.dat")));
        EXPECT_EQ(form.FileNameText->text(), QStringLiteral("Ind.dat"));
        ASSERT_TRUE(form.Dir1->setPath(QDir::current().filePath(QStringLiteral("sub"))));
        EXPECT_EQ(form.File1->fileNames(), QStringList {QStringLiteral("other.txt")});
        // A drive entry that does not exist; choosing it gives a message and must leave the folder
        // list where it was.
        form.Drive1->addItem(QStringLiteral("/media/gone"), QStringLiteral("/media/gone"));
        form.Drive1->choose(form.Drive1->count() - 1);
        EXPECT_EQ(form.Dir1->path(), QDir::current().filePath(QStringLiteral("sub")));
    });
    EXPECT_EQ(world.prompts.messages,
              (std::vector<RecordedMessage> {
                      {"Drive not avaiblable!", "Drive error!", MessageIcon::Exclamation}}));
}

TEST_F(SaveTest, SaveAsWritesTheTextUnderTheNewNameAndNamesTheDocument)
{
    const QByteArray bytes("caf\xe9\r\nno line end");
    showText(bytes, QStringLiteral("Ind.dat"));
    world.form.setWindowTitle(QStringLiteral("Lotmara    Ind.dat"));
    const Visibility::WindowState before(world.form);
    QString label;
    saveAs([&label](SaveForm &form) {
        // The name box starts empty even though the document already has a name.
        EXPECT_EQ(form.FileNameText->text(), QString());
        form.FileNameText->setText(QStringLiteral("copy.dat"));
        form.OkButton->click();
        label = form.FileName->text();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    const QString path = full(QStringLiteral("copy.dat"));
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(label, path);
    EXPECT_EQ(world.session.CurrentFileName, path);
    EXPECT_EQ(read(QStringLiteral("copy.dat")), bytes);
    // Save As does not write the old name as well.
    EXPECT_FALSE(QFile::exists(QStringLiteral("Ind.dat")));
    // Only the caption may change, to the program name followed by the new full path; any other
    // change to the window shows up as a difference.
    EXPECT_EQ(Visibility::differences(
                      world.form, before,
                      Visibility::Expected().caption(QStringLiteral("Lotmara    ") + path)),
              std::vector<std::string> {});

    // Named now: Save writes there without asking.
    world.prompts.modalDialogs.clear();
    // Save must now write copy.dat without asking for a name again, as the empty dialog list
    // shows.
    world.form.Text1->setPlainText(QStringLiteral("changed"));
    world.form.Saveitem->trigger();
    EXPECT_TRUE(world.prompts.modalDialogs.empty());
    EXPECT_EQ(read(QStringLiteral("copy.dat")), QByteArray("changed"));
}

struct NameCase
{
    const char *name;
    const char *typed;
};

// Prints the row's short name in failure messages instead of the raw struct.
void PrintTo(const NameCase &row, std::ostream *out)
{
    *out << row.name;
}

class SaveAsName : public SaveTest, public testing::WithParamInterface<NameCase>
{
};

TEST_P(SaveAsName, IsSavedExactlyAsTyped)
{
    const QString typed = QString::fromUtf8(GetParam().typed);
    showText("text\n", QString());
    // Each name is written as typed: blanks, non-ASCII letters, a leading dash, no extension and a
    // trailing blank all reach the file name unchanged.
    saveAsNamed(typed);
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(world.session.CurrentFileName, full(typed));
    EXPECT_EQ(read(typed), QByteArray("text\n"));
    // The one entry in the folder must be the typed name itself.
    EXPECT_EQ(entries(), QStringList {typed});
}

INSTANTIATE_TEST_SUITE_P(Names, SaveAsName,
                         testing::Values(NameCase {"Blanks", "my data file.dat"},
                                         NameCase {"NonAscii", "Größe übersicht.txt"},
                                         NameCase {"LeadingDash", "-rf"},
                                         NameCase {"NoExtension", "notes"},
                                         NameCase {"TrailingBlank", "name "}),
                         [](const testing::TestParamInfo<NameCase> &info) {
                             // The row's short name becomes the test name, which gtest needs to be
                             // non-empty and free of blanks.
                             return std::string(info.param.name);
                         });

enum class BadTarget { Empty, Blanks, Folder, ReadOnlyFolder, ReadOnlyFile, MissingFolder };

struct BadTargetCase
{
    const char *name;
    BadTarget kind;
    const char *typed;
};

void PrintTo(const BadTargetCase &row, std::ostream *out)
{
    *out << row.name;
}

class SaveAsFailure : public SaveTest, public testing::WithParamInterface<BadTargetCase>
{
};

// The dialog stays open and keeps showing the path it tried; the name in force is that path,
// the caption is not changed, and every file stays as it was.
TEST_P(SaveAsFailure, AsksForAProperNameAndStaysOpen)
{
    const BadTargetCase &row = GetParam();
    // The working folder's path, used both to change its permissions and to build the label the
    // dialog is expected to show.
    QString folderPath = QDir::currentPath();
    // A file already in the folder, which no failing Save As may change.
    write("old.txt", "old contents");
    switch (row.kind) {
    case BadTarget::Empty:
    case BadTarget::Blanks:
    case BadTarget::MissingFolder:
        break;
    case BadTarget::Folder:
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("sub")));
        break;
    case BadTarget::ReadOnlyFolder:
        // The owner keeps read and execute rights, so files can be listed but not made.
        SKIP_UNLESS_FILE_PERMISSIONS_BIND();
        ASSERT_TRUE(QFile::setPermissions(folderPath,
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        break;
    case BadTarget::ReadOnlyFile:
        SKIP_UNLESS_FILE_PERMISSIONS_BIND();
        // Typed as "old.txt" below, so Save As targets a file the owner can only read.
        ASSERT_TRUE(QFile::setPermissions(QStringLiteral("old.txt"), QFileDevice::ReadOwner));
        break;
    }
    showText("new text\n", QStringLiteral("Ind.dat"));
    world.form.setWindowTitle(QStringLiteral("Lotmara    Ind.dat"));

    const QString typed = QString::fromUtf8(row.typed);
    QString label;
    bool stayedOpen = false;
    saveAs([&](SaveForm &form) {
        form.FileNameText->setText(typed);
        form.OkButton->click();
        label = form.FileName->text();
        stayedOpen = form.isVisible();
    });
    // The owner's rights are given back in every case, even where they were not taken, so the
    // checks below can list and read the folder.
    QFile::setPermissions(folderPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner);

    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {inputProperly});
    // The label shows the folder and the typed text joined by a slash, even when the text is
    // empty, blank or has a missing folder in it, e.g. folder + "/nowhere/x.txt".
    EXPECT_EQ(label, folderPath + QLatin1Char('/') + typed);
    // The name in force becomes that path though nothing was written, while the caption keeps the
    // old name.
    EXPECT_EQ(world.session.CurrentFileName, label);
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    Ind.dat"));
    EXPECT_EQ(read(QStringLiteral("old.txt")), QByteArray("old contents"));
    QStringList expected {QStringLiteral("old.txt")};
    // Only the Folder case made a subfolder, so only it adds "sub" to the expected listing.
    if (row.kind == BadTarget::Folder)
        expected.append(QStringLiteral("sub"));
    EXPECT_EQ(entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(
        Targets, SaveAsFailure,
        testing::Values(BadTargetCase {"EmptyName", BadTarget::Empty, ""},
                        BadTargetCase {"BlanksOnly", BadTarget::Blanks, "   "},
                        BadTargetCase {"AFolder", BadTarget::Folder, "sub"},
                        BadTargetCase {"MissingFolder", BadTarget::MissingFolder, "nowhere/x.txt"},
                        BadTargetCase {"ReadOnlyFolder", BadTarget::ReadOnlyFolder, "new.txt"},
                        BadTargetCase {"ReadOnlyFile", BadTarget::ReadOnlyFile, "old.txt"}),
        [](const testing::TestParamInfo<BadTargetCase> &info) {
            // Each row's short name becomes the test name.
            return std::string(info.param.name);
        });

// A root ends in the separator already: the label holds "/" and the name, nothing between.
TEST_F(SaveTest, TheLabelJoinsARootAndTheNameWithoutASecondSeparator)
{
    showText("x", QStringLiteral("Ind.dat"));
    QString label;
    saveAs([&label](SaveForm &form) {
        // The root path already ends in a slash, so joining it with a name must not add a second
        // one.
        ASSERT_TRUE(form.Dir1->setPath(QStringLiteral("/")));
        // The name of an existing folder at the root, so nothing is written and only the label is
        // checked.
        form.FileNameText->setText(QStringLiteral("tmp")); // a folder: nothing is written
        form.OkButton->click();
        label = form.FileName->text();
    });
    EXPECT_EQ(label, QStringLiteral("/tmp"));
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {inputProperly});
}

TEST_F(SaveTest, CancelChangesNothing)
{
    showText("x", QStringLiteral("Ind.dat"));
    world.form.setWindowTitle(QStringLiteral("Lotmara    Ind.dat"));
    saveAs([](SaveForm &form) {
        form.FileNameText->setText(QStringLiteral("other.txt"));
        form.CancelButton->click();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.dat"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    Ind.dat"));
    // Cancel writes nothing, so the folder stays empty.
    EXPECT_TRUE(entries().isEmpty());
}

// With no pane shown nothing is written, and the dialog names the document all the same.
TEST_F(SaveTest, SaveAsWithNoPaneShownWritesNothing)
{
    // Closing the file hides the panes; clearing the name makes Save open the dialog.
    world.form.CloseFileItem->trigger();
    world.session.CurrentFileName.clear();
    world.form.Saveitem->setEnabled(true);
    // The answer is queued by hand because Save, not Save As, opens the dialog here; the dialog it
    // opens is a SaveForm, as the check below confirms.
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto &form = static_cast<SaveForm &>(dialog);
        form.FileNameText->setText(QStringLiteral("nothing.txt"));
        form.OkButton->click();
        EXPECT_FALSE(form.isVisible());
    });
    world.form.Saveitem->trigger();
    EXPECT_EQ(world.prompts.modalDialogs, std::vector<QString> {QStringLiteral("SaveForm")});
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_TRUE(entries().isEmpty());
    // Though no file is written, the typed name becomes the name in force and goes into the
    // caption.
    EXPECT_EQ(world.session.CurrentFileName, full(QStringLiteral("nothing.txt")));
    EXPECT_EQ(world.form.windowTitle(),
              QStringLiteral("Lotmara    ") + full(QStringLiteral("nothing.txt")));
}

// --- Save ---

class SaveUnnamed : public SaveTest, public testing::WithParamInterface<const char *>
{
};

TEST_P(SaveUnnamed, ShowsTheSaveDialogInsteadOfWriting)
{
    // Both an empty name and "Untitled" count as unnamed, so each save below asks for a name.
    showText("x", QString::fromLatin1(GetParam()));
    world.form.Saveitem->trigger();
    world.form.SaveGraphButton->click();
    // One dialog from the Save item and one from the graph pane's button.
    EXPECT_EQ(world.prompts.modalDialogs,
              (std::vector<QString> {QStringLiteral("SaveForm"), QStringLiteral("SaveForm")}));
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_TRUE(entries().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Names, SaveUnnamed, testing::Values("", "Untitled"),
                         [](const testing::TestParamInfo<const char *> &info) {
                             // An empty name would give an empty test name, so it is shown as
                             // "Empty".
                             return std::string(*info.param ? info.param : "Empty");
                         });

TEST_F(SaveTest, SaveWritesTheTextExactlyAndKeepsNameAndCaption)
{
    write("Ind.dat", "old\n");
    // The text is written as the pane holds it, with its CRLF line ends.
    showText("G\r\n1, 2\r\n", QStringLiteral("Ind.dat"));
    world.form.setWindowTitle(QStringLiteral("Lotmara    Ind.dat"));
    world.form.Saveitem->trigger();
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_TRUE(world.prompts.modalDialogs.empty());
    EXPECT_EQ(read(QStringLiteral("Ind.dat")), QByteArray("G\r\n1, 2\r\n"));
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.dat"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    Ind.dat"));
    // Only Ind.dat is in the folder, so no temporary file was left.
    EXPECT_EQ(entries(), QStringList {QStringLiteral("Ind.dat")});

    // The graph pane's button saves the same way.
    world.form.Text1->setPlainText(QStringLiteral("by the button"));
    world.form.SaveGraphButton->click();
    EXPECT_EQ(read(QStringLiteral("Ind.dat")), QByteArray("by the button"));
}

// The read-me is found in any letter case and saved back to the file it came from.
TEST_F(SaveTest, SaveOfTheReadMeWritesTheFileItWasReadFrom)
{
    write("README.TXT", "read me\n");
    world.form.ReadMeItem->trigger();
    // The name in force has this letter case though the file on disk is "README.TXT".
    ASSERT_EQ(world.session.CurrentFileName, QStringLiteral("ReadMe.txt"));
    world.form.Text1->setPlainText(QStringLiteral("edited\n"));
    world.form.Saveitem->trigger();
    EXPECT_EQ(read(QStringLiteral("README.TXT")), QByteArray("edited\n"));
    // The save goes to README.TXT; no second file named "ReadMe.txt" is made.
    EXPECT_EQ(entries(), QStringList {QStringLiteral("README.TXT")});
}

TEST_F(SaveTest, SaveWithNoPaneShownHasNothingToSave)
{
    // A name without any shown pane: Save must say there is nothing to save rather than write.
    world.session.CurrentFileName = QStringLiteral("Ind.dat");
    world.form.Saveitem->setEnabled(true);
    world.form.Saveitem->trigger();
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {nothingToBeSaved});
    EXPECT_TRUE(entries().isEmpty());
}

// A view that could not read its file leaves an empty pane under the file's name: saving it
// would destroy the file.
TEST_F(SaveTest, TheEmptyPaneOfAFailedViewIsNotSavedOverItsFile)
{
    // A binary file with NUL bytes, which the text view cannot load.
    const QByteArray binary("\x7f" "ELF\x02\x01\0\0", 8);
    write("Ind.dat", binary);
    world.form.InputDataButton->click();
    ASSERT_TRUE(world.form.Text1->loadFailed());
    takeMessages();

    // Refused once with the pane still empty and once after typing, through both save routes; the
    // file's bytes stay as they were.
    world.form.Saveitem->trigger();
    world.form.Text1->setPlainText(QStringLiteral("typed since"));
    world.form.SaveGraphButton->click();
    const RecordedMessage refusal {
            "Not saved! This file could not be opened, and the empty text would replace it. "
            "Use Save As to save the text under another name.",
            "Save...", MessageIcon::Exclamation};
    EXPECT_EQ(world.prompts.messages, (std::vector<RecordedMessage> {refusal, refusal}));
    EXPECT_EQ(read(QStringLiteral("Ind.dat")), binary);

    // Save As to a name of the user's choice writes what was typed, and the text is that
    // file's from then on.
    saveAsNamed(QStringLiteral("typed.dat"));
    EXPECT_EQ(read(QStringLiteral("typed.dat")), QByteArray("typed since"));
    takeMessages();
    world.form.Text1->setPlainText(QStringLiteral("typed later"));
    world.form.Saveitem->trigger();
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(read(QStringLiteral("typed.dat")), QByteArray("typed later"));
    EXPECT_EQ(read(QStringLiteral("Ind.dat")), binary);
}

// The read-me view keeps the name in force when it fails: its empty pane must not go over
// the file of that name either.
TEST_F(SaveTest, TheEmptyPaneOfAFailedReadMeIsNotSavedOverTheFileInForce)
{
    write("Ind.dat", "1, 2, 3\n");
    world.form.InputDataButton->click();
    ASSERT_TRUE(world.prompts.messages.empty());
    world.form.ReadMeItem->trigger();
    // The read-me view fails with one message and leaves Ind.dat as the name in force.
    ASSERT_EQ(takeMessages().size(), 1u);
    ASSERT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.dat"));
    world.form.Saveitem->trigger();
    // Save is refused with one message, and Ind.dat keeps its contents.
    EXPECT_EQ(world.prompts.messages.size(), 1u);
    EXPECT_EQ(read(QStringLiteral("Ind.dat")), QByteArray("1, 2, 3\n"));
}

// A missing file gives an empty pane too; saving it makes the file.
TEST_F(SaveTest, TheEmptyPaneOfAMissingFileIsSavedAsANewFile)
{
    // Denf.dat does not exist, so the view gives one message and an empty pane named after the
    // file.
    world.form.DenfDataButton->click();
    ASSERT_EQ(takeMessages().size(), 1u);
    world.form.Text1->setPlainText(QStringLiteral("2\n0 1\n1 1\n"));
    world.form.Saveitem->trigger();
    EXPECT_TRUE(world.prompts.messages.empty());
    // A file that was never there is not at risk, so the first save makes it.
    EXPECT_EQ(read(QStringLiteral("Denf.dat")), QByteArray("2\n0 1\n1 1\n"));
    // Saved once, the file is the text's: later saves write it again.
    world.form.Text1->setPlainText(QStringLiteral("3\n"));
    world.form.Saveitem->trigger();
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(read(QStringLiteral("Denf.dat")), QByteArray("3\n"));
}

enum class WriteFault { AFolder, ReadOnlyFile, ReadOnlyFolder };

struct WriteFaultCase
{
    const char *name;
    WriteFault kind;
    const char *number;
};

void PrintTo(const WriteFaultCase &row, std::ostream *out)
{
    *out << row.name;
}

class SaveFailure : public SaveTest, public testing::WithParamInterface<WriteFaultCase>
{
};

TEST_P(SaveFailure, LeavesTheFileAsItWasAndSaysSo)
{
    const WriteFaultCase &row = GetParam();
    const QString folderPath = QDir::currentPath();
    switch (row.kind) {
    // A folder under the document's name, so the save cannot write a file there.
    case WriteFault::AFolder:
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("Ind.dat")));
        break;
    case WriteFault::ReadOnlyFile:
        SKIP_UNLESS_FILE_PERMISSIONS_BIND();
        write("Ind.dat", "old data\n");
        ASSERT_TRUE(QFile::setPermissions(QStringLiteral("Ind.dat"), QFileDevice::ReadOwner));
        break;
    case WriteFault::ReadOnlyFolder:
        SKIP_UNLESS_FILE_PERMISSIONS_BIND();
        write("Ind.dat", "old data\n");
        // The file exists but the folder cannot be written to.
        ASSERT_TRUE(QFile::setPermissions(folderPath,
                                          QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        break;
    }
    showText("new data\n", QStringLiteral("Ind.dat"));
    world.form.setWindowTitle(QStringLiteral("Lotmara    Ind.dat"));
    world.form.Saveitem->trigger();
    // Given back right after the save so the checks below can read the folder.
    QFile::setPermissions(folderPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                  | QFileDevice::ExeOwner);

    // A folder in the way gives error 75 and both read-only cases give 70.
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {notSaved(row.number)});
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.dat"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    Ind.dat"));
    // The pane keeps the unsaved text after a failed save.
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("new data\n"));
    if (row.kind == WriteFault::AFolder)
        EXPECT_TRUE(QFileInfo(QStringLiteral("Ind.dat")).isDir());
    else
        EXPECT_EQ(read(QStringLiteral("Ind.dat")), QByteArray("old data\n"));
    // A failed save leaves no temporary file behind.
    EXPECT_EQ(entries(), QStringList {QStringLiteral("Ind.dat")});
}

INSTANTIATE_TEST_SUITE_P(
        Faults, SaveFailure,
        testing::Values(WriteFaultCase {"NameOfAFolder", WriteFault::AFolder, " 75"},
                        WriteFaultCase {"ReadOnlyFile", WriteFault::ReadOnlyFile, " 70"},
                        WriteFaultCase {"ReadOnlyFolder", WriteFault::ReadOnlyFolder, " 70"}),
        [](const testing::TestParamInfo<WriteFaultCase> &info) {
            // Each row's short name becomes the test name.
            return std::string(info.param.name);
        });

TEST_F(SaveTest, SaveWritesTheDrawnGraphAsABitmapUnderItsPictureName)
{
    write("Density.dat", graphFile);
    drawDensity();
    ASSERT_TRUE(world.prompts.messages.empty());
    ASSERT_EQ(world.session.CurrentFileName, QStringLiteral("Density.bmp"));
    // The graph pane's button saves the drawn surface as a bitmap under the .bmp name set by
    // drawing.
    world.form.SaveGraphButton->click();
    EXPECT_TRUE(world.prompts.messages.empty());
    QImage saved;
    ASSERT_TRUE(saved.load(QStringLiteral("Density.bmp"), "BMP"));
    EXPECT_TRUE(samePixels(world.form.Picture1->image(), saved));
    // Saving the picture does not touch the data file it was drawn from.
    EXPECT_EQ(read(QStringLiteral("Density.dat")), graphFile);
}

// After a failed read the graph data file is still the name in force; the surface is empty,
// and nothing is written over the file.
TEST_F(SaveTest, AGraphThatCouldNotBeReadIsNotSavedOverItsDataFile)
{
    write("Density.dat", "not a graph\n");
    drawDensity();
    ASSERT_EQ(world.session.CurrentFileName, QStringLiteral("Density.dat"));
    takeMessages();
    world.form.Saveitem->trigger();
    // The graph surface is empty after the failed read, so Save has nothing to write and must not
    // turn to the data file.
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {nothingToBeSaved});
    EXPECT_EQ(read(QStringLiteral("Density.dat")), QByteArray("not a graph\n"));

    // Save As has nothing to write either, and stays open to be cancelled.
    takeMessages();
    bool stayedOpen = false;
    // Save As with nothing to write keeps the dialog open, gives the same message and writes no
    // file.
    saveAs([&stayedOpen](SaveForm &form) {
        form.FileNameText->setText(QStringLiteral("empty.bmp"));
        form.OkButton->click();
        stayedOpen = form.isVisible();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {nothingToBeSaved});
    EXPECT_EQ(entries(), QStringList {QStringLiteral("Density.dat")});
}

TEST_F(SaveTest, SaveWritesALoadedPictureOverItsFileAsABitmap)
{
    write("p.gif", gifBytes);
    openPicture(QStringLiteral("p.gif"));
    ASSERT_TRUE(world.prompts.messages.empty());
    world.form.Saveitem->trigger();
    EXPECT_TRUE(world.prompts.messages.empty());
    // Save keeps the file's name but writes a bitmap, so p.gif now holds bitmap bytes.
    EXPECT_TRUE(read(QStringLiteral("p.gif")).startsWith("BM"));
    QImage saved;
    // Loaded without a format, so the image is read by its content.
    ASSERT_TRUE(saved.load(QStringLiteral("p.gif")));
    EXPECT_EQ(saved.pixelColor(0, 0), QColor(255, 0, 0));
    EXPECT_EQ(saved.pixelColor(1, 0), QColor(0, 0, 255));
}

// A picture load that fails leaves the image view showing an earlier picture while the name
// in force is still a text's: Save must not put that picture over the text.
TEST_F(SaveTest, APictureLeftShownByAFailedLoadIsNotSavedOverTheFileInForce)
{
    ASSERT_TRUE(samplePicture().save(QStringLiteral("before.bmp"), "BMP"));
    write("notes.txt", "my notes\n");
    openPicture(QStringLiteral("before.bmp"));
    openText(QStringLiteral("notes.txt"));
    open([](OpenForm &form) {
        form.File1->selectFile(QStringLiteral("notes.txt"));
        // Opening a text file as a picture fails; the dialog stays open after OK, so Cancel closes
        // it.
        form.FileTypeOption[1]->setChecked(true);
        form.OkButton->click();
        form.CancelButton->click();
    });
    ASSERT_EQ(takeMessages().size(), 1u);
    ASSERT_EQ(world.session.CurrentFileName, full(QStringLiteral("notes.txt")));
    // The name in force is the text's while the image view still shows before.bmp.
    ASSERT_EQ(documentInForce(world.form), DocumentKind::Picture);

    world.form.Saveitem->trigger();
    EXPECT_EQ(world.prompts.messages,
              (std::vector<RecordedMessage> {
                      {"Not saved! The picture shown was not opened from this file. Use Save As "
                       "to save it under a name.",
                       "Save...", MessageIcon::Exclamation}}));
    // The refusal names the mismatch, and the text file keeps its contents.
    EXPECT_EQ(read(QStringLiteral("notes.txt")), QByteArray("my notes\n"));
}

TEST_F(SaveTest, AnEmptyImageViewHasNothingToSave)
{
    write("notes.txt", "my notes\n");
    openText(QStringLiteral("notes.txt"));
    open([](OpenForm &form) {
        form.File1->selectFile(QStringLiteral("notes.txt"));
        form.FileTypeOption[1]->setChecked(true);
        // The picture load fails and there is no earlier picture, so the image view is empty.
        form.OkButton->click();
    });
    takeMessages();
    world.form.Saveitem->trigger();
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {nothingToBeSaved});
    EXPECT_EQ(read(QStringLiteral("notes.txt")), QByteArray("my notes\n"));
}

TEST(DocumentInForce, IsToldByThePaneShownInTheOrderTextGraphPicture)
{
    World world;
    // The image view is not hidden at start, but it shows no picture yet.
    world.form.Image2->show();
    // A shown image view with no picture counts as no document.
    EXPECT_EQ(documentInForce(world.form), DocumentKind::None);
    showPicture(*world.form.Image2, samplePicture(), QStringLiteral("p.bmp"));
    EXPECT_EQ(documentInForce(world.form), DocumentKind::Picture);
    world.form.Picture1->show();
    // Showing the graph pane puts the graph ahead of the picture, and showing the text pane puts
    // the text ahead of both.
    EXPECT_EQ(documentInForce(world.form), DocumentKind::Graph);
    world.form.Text1->show();
    EXPECT_EQ(documentInForce(world.form), DocumentKind::Text);
    EXPECT_TRUE(isUnnamed(QString()));
    EXPECT_TRUE(isUnnamed(QStringLiteral("Untitled")));
    // Only an empty name and "Untitled" in exactly that letter case count as unnamed.
    EXPECT_FALSE(isUnnamed(QStringLiteral("untitled")));
}

} // namespace
