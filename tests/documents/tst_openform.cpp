/*
 * Tests the open-file dialog: where its controls sit in twips, how its drive, folder and file
 * lists start and follow one another, how a file's extension picks the text or picture option, and
 * what loading a text or a picture does to the main window, the session's file name and the
 * recorded prompts. Each test gets a `world` from DocumentTest with the main form, the session and
 * the prompts, and `write` puts files into the current folder that the lists show. `open` runs a
 * lambda against the dialog while it is up, so clicks and checks happen inside the modal run.
 * Failures are judged by the one recorded message, by the dialog staying visible, and by a
 * Visibility snapshot taken before the action and compared after it.
 */
#include "document.h"
#include "documenttest.h"
#include "filelists.h"
#include "openform.h"
#include "permissions.h"
#include "twipsplacer.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <unistd.h>

namespace {

using Visibility::Cell;

// The message for a text at or over OpenForm::TextLimit. Its caption is "Open File", without the
// dots that file errors carry.
const RecordedMessage tooLarge {"Too large to be opened!", "Open File", MessageIcon::Exclamation};

// Builds the expected file error from its number. The number brings its own leading space, so "
// 75" gives "File Error 75".
RecordedMessage fileError(const char *number)
{
    return {QStringLiteral("File Error") + QString::fromLatin1(number),
            QStringLiteral("Open File..."), MessageIcon::Exclamation};
}

// Fixture for dialog tests. Everything it needs comes from DocumentTest.
class OpenDialog : public DocumentTest
{
};

// One control's expected object name, caption and place. A null caption means the control's text
// is not checked.
struct Placement
{
    const char *name;
    const char *caption;
    // Left, top, width and height in twips, as the form's placer reads them back from the widget.
    TwipsRect bounds;
};

TEST_F(OpenDialog, HasItsControlsAtTheirDesignPlaces)
{
    // The dialog is built on the main form's placer, so the bounds read back below use the same
    // twips scale.
    OpenForm form(world.form, world.session, world.prompts, world.form.placer());
    EXPECT_EQ(form.objectName(), QStringLiteral("OpenForm"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Load File..."));
    // Pixel size of the whole dialog, checked apart from the twips of its controls.
    EXPECT_EQ(form.size(), QSize(415, 213));
    // The drive, folder and file lists have no caption. The two buttons and the two option buttons
    // are checked through their "text" property.
    const Placement controls[] = {
            {"Drive1", nullptr, {120, 120, 1215, 315}},
            {"Dir1", nullptr, {1440, 120, 2175, 3015}},
            {"File1", nullptr, {3840, 120, 2415, 3015}},
            {"OkButton", "&Ok", {120, 600, 1215, 495}},
            {"CancelButton", "&Cancel", {120, 1200, 1215, 495}},
            {"FileTypeOption0", "Text File", {120, 1800, 1215, 495}},
            {"FileTypeOption1", "Image File", {120, 2400, 1215, 495}},
    };
    // Each control is found by object name. A missing one ends the test at the ASSERT, naming the
    // control.
    for (const Placement &control : controls) {
        const auto *widget = form.findChild<QWidget *>(QString::fromLatin1(control.name));
        ASSERT_NE(widget, nullptr) << control.name;
        const TwipsRect bounds = world.form.placer().bounds(*widget);
        EXPECT_EQ(bounds.left, control.bounds.left) << control.name;
        EXPECT_EQ(bounds.top, control.bounds.top) << control.name;
        EXPECT_EQ(bounds.width, control.bounds.width) << control.name;
        EXPECT_EQ(bounds.height, control.bounds.height) << control.name;
        if (control.caption) {
            EXPECT_EQ(widget->property("text").toString(), QString::fromLatin1(control.caption))
                    << control.name;
        }
    }
    // "Text File" is the option checked when the dialog opens.
    EXPECT_TRUE(form.FileTypeOption[0]->isChecked());
    EXPECT_FALSE(form.FileTypeOption[1]->isChecked());
}

TEST_F(OpenDialog, ItsListsStartAtTheCurrentFolder)
{
    // Two files and a folder, so the test can show that the file list takes only files, in sorted
    // order.
    write("Ind.dat", "1\n");
    write("Cumu.dat", "G\n");
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("sub")));
    OpenForm form(world.form, world.session, world.prompts, world.form.placer());
    EXPECT_EQ(form.Dir1->path(), QDir::currentPath());
    EXPECT_EQ(form.File1->path(), QDir::currentPath());
    // "Cumu.dat" comes before "Ind.dat", and "sub" is absent because it is a folder.
    EXPECT_EQ(form.File1->fileNames(),
              (QStringList {QStringLiteral("Cumu.dat"), QStringLiteral("Ind.dat")}));
    // No file is selected at the start, so an immediate OK has nothing to open.
    EXPECT_EQ(form.File1->fileName(), QString());
    // The first drive entry is the root "/". The drive shown must be a prefix of the current path.
    EXPECT_EQ(form.Drive1->itemData(0).toString(), QStringLiteral("/"));
    EXPECT_TRUE(QDir::currentPath().startsWith(form.Drive1->drive()));
}

// Parameterised by the object name of a menu action on the main form.
class OpenMenuItem : public OpenDialog, public testing::WithParamInterface<const char *>
{
};

TEST_P(OpenMenuItem, ShowsTheOpenDialogModally)
{
    auto *item = world.form.findChild<QAction *>(QString::fromLatin1(GetParam()));
    ASSERT_NE(item, nullptr);
    bool seen = false;
    // The action is handed to `open` to trigger. The lambda runs while the dialog is shown and
    // records whether it is modal.
    open([&seen](OpenForm &form) { seen = form.isModal(); }, item);
    EXPECT_TRUE(seen);
    // Exactly one modal dialog, named "OpenForm", is recorded, and no message appears.
    EXPECT_EQ(world.prompts.modalDialogs, std::vector<QString> {QStringLiteral("OpenForm")});
    EXPECT_TRUE(world.prompts.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Items, OpenMenuItem,
                         testing::Values("OpenItem", "OpenfileItem", "LoadItem"));

struct ExtensionCase
{
    const char *name;
    int type; // 0 text, 1 picture, -1 neither
};

// Names a row by its file name in gtest failure output.
void PrintTo(const ExtensionCase &row, std::ostream *out)
{
    *out << row.name;
}

class ExtensionClass : public testing::TestWithParam<ExtensionCase>
{
};

TEST_P(ExtensionClass, ComesFromTheLastThreeCharactersInAnyLetterCase)
{
    // Only the name's last three characters decide the type, in any letter case; the folder part
    // of the path plays no part.
    EXPECT_EQ(fileTypeOf(QStringLiteral("/data/") + QString::fromLatin1(GetParam().name)),
              GetParam().type);
}

// Worked cases: "a.jpeg" ends in "peg" and gets -1. "notxt" has no dot but ends in "txt" and gets
// 0. "a.tx" ends in ".tx" and gets -1. An empty name gets -1.
INSTANTIATE_TEST_SUITE_P(
        Names, ExtensionClass,
        testing::Values(ExtensionCase {"a.dat", 0}, ExtensionCase {"a.Txt", 0},
                        ExtensionCase {"a.WIZ", 0}, ExtensionCase {"a.jpg", 1},
                        ExtensionCase {"a.Bmp", 1}, ExtensionCase {"a.GIF", 1},
                        ExtensionCase {"a.out", -1}, ExtensionCase {"a.jpeg", -1},
                        ExtensionCase {"notxt", 0}, ExtensionCase {"a.tx", -1},
                        ExtensionCase {"", -1}),
        [](const testing::TestParamInfo<ExtensionCase> &info) {
            // gtest allows only letters, digits and underscores in a test name, so each dot
            // becomes an underscore ("a.dat" becomes "a_dat").
            std::string name = info.param.name;
            for (char &c : name) {
                if (c == '.')
                    c = '_';
            }
            // An empty test name is not allowed, so the empty file name row is called "Empty".
            return name.empty() ? std::string("Empty") : name;
        });

TEST_F(OpenDialog, AClickOnAFileSelectsTheFileTypeOfItsExtension)
{
    // One file for each kind: a name of type -1, two texts and two pictures, in mixed letter case.
    for (const char *name : {"report.out", "Notes.TXT", "photo.Jpg", "data.wiz", "x.gif"})
        write(QString::fromLatin1(name), "x");
    open([](OpenForm &form) {
        // Selects a file as a click would and reads back the option: 1 when "Image File" is
        // checked, 0 otherwise.
        auto click = [&form](const char *name) {
            EXPECT_TRUE(form.File1->selectFile(QString::fromLatin1(name))) << name;
            return form.FileTypeOption[1]->isChecked() ? 1 : 0;
        };
        // ".out" has type -1, so the option keeps its state. Here that is still the starting text
        // option.
        EXPECT_EQ(click("report.out"), 0); // unchanged
        EXPECT_EQ(click("photo.Jpg"), 1);
        // After a picture, ".out" again changes nothing, so the picture option stays checked.
        EXPECT_EQ(click("report.out"), 1); // unchanged
        EXPECT_EQ(click("Notes.TXT"), 0);
        EXPECT_EQ(click("x.gif"), 1);
        EXPECT_EQ(click("data.wiz"), 0);
    });
}

TEST_F(OpenDialog, AFolderChangeListsItsFilesAndAFileIsJoinedToItsFolder)
{
    // The nested folder checks that the file list holds files only.
    ASSERT_TRUE(QDir().mkpath(QStringLiteral("sub/deeper")));
    write("sub/inner.txt", "inner");
    open([](OpenForm &form) {
        // Setting the folder list's path makes the file list follow to that folder.
        ASSERT_TRUE(form.Dir1->setPath(QDir::current().filePath(QStringLiteral("sub"))));
        EXPECT_EQ(form.File1->fileNames(), QStringList {QStringLiteral("inner.txt")});
        // fullPath joins the file list's folder with the given name.
        EXPECT_EQ(form.fullPath(QStringLiteral("inner.txt")),
                  QDir::currentPath() + QStringLiteral("/sub/inner.txt"));
        // A root already ends in the separator: none is added.
        ASSERT_TRUE(form.Dir1->setPath(QStringLiteral("/")));
        // After the folder list is set to "/", the file list follows it to the root.
        EXPECT_EQ(form.File1->path(), QStringLiteral("/"));
        EXPECT_EQ(form.fullPath(QStringLiteral("x.txt")), QStringLiteral("/x.txt"));
    });
}

// joinPath puts in a "/" only when the folder does not already end in one. An empty name gives the
// folder with its separator, as the last check shows.
TEST(JoinPath, PutsOneSeparatorBetweenFolderAndName)
{
    EXPECT_EQ(joinPath(QStringLiteral("/"), QStringLiteral("a.txt")), QStringLiteral("/a.txt"));
    EXPECT_EQ(joinPath(QStringLiteral("/data"), QStringLiteral("a.txt")),
              QStringLiteral("/data/a.txt"));
    EXPECT_EQ(joinPath(QStringLiteral("/data/"), QStringLiteral("a.txt")),
              QStringLiteral("/data/a.txt"));
    EXPECT_EQ(joinPath(QStringLiteral("/data"), QString()), QStringLiteral("/data/"));
}

TEST_F(OpenDialog, ADoubleClickOnAFolderAndThenOnAFileOpensIt)
{
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("sub")));
    write("sub/inner.txt", "inner text");
    open([](OpenForm &form) {
        // Item rectangles only hold real screen positions once the window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // The folder list's current item is the current folder, and its first child is "sub".
        QTreeWidgetItem *sub = form.Dir1->currentItem()->child(0);
        ASSERT_EQ(sub->text(0), QStringLiteral("sub"));
        const QPoint folder = form.Dir1->visualItemRect(sub).center();
        // A single click and then a double click, as a user does; the double click opens the
        // folder.
        QTest::mouseClick(form.Dir1->viewport(), Qt::LeftButton, {}, folder);
        QTest::mouseDClick(form.Dir1->viewport(), Qt::LeftButton, {}, folder);
        // After the double click the file list shows the folder's one file.
        ASSERT_EQ(form.File1->fileNames(), QStringList {QStringLiteral("inner.txt")});
        const QPoint file = form.File1->visualItemRect(form.File1->item(0)).center();
        QTest::mouseClick(form.File1->viewport(), Qt::LeftButton, {}, file);
        // A double click on a file accepts the dialog, with no press of OK.
        QTest::mouseDClick(form.File1->viewport(), Qt::LeftButton, {}, file);
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Accepted);
    });
    // `full` gives the absolute path of a file in the test's current folder.
    EXPECT_EQ(world.session.CurrentFileName, full(QStringLiteral("sub/inner.txt")));
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("inner text"));
}

TEST_F(OpenDialog, ATextFileGoesIntoTheTextPaneAndBecomesTheDocumentInForce)
{
    // CR LF line ends, one 0xA0 byte, and a last line with no end. The literal is split after
    // "\xa0" so that the following "1" is not read as part of the hex escape.
    const QByteArray bytes("G\r\n0.5,\xa0" "1\r\nlast line without end");
    write("My Data.dat", bytes);
    // The graph views are shown and the menu states set, so the test can see each of them change.
    world.form.Picture1->show();
    world.form.Image2->show();
    world.form.GraphPropertyButton->show();
    world.form.GraphPropertyItem->setEnabled(true);
    world.form.SizeItem->setEnabled(false);
    // Snapshot of every element's visibility and enabled state, for the comparison at the end.
    const Visibility::WindowState before(world.form);

    bool closed = false;
    open([&closed](OpenForm &form) {
        form.File1->selectFile(QStringLiteral("My Data.dat"));
        form.OkButton->click();
        // Counts as closed only if the dialog is hidden and its result is Accepted.
        closed = !form.isVisible() && form.result() == QDialog::Accepted;
    });

    EXPECT_TRUE(closed);
    EXPECT_TRUE(world.prompts.messages.empty());
    const QString path = full(QStringLiteral("My Data.dat"));
    EXPECT_EQ(world.session.CurrentFileName, path);
    // The pane keeps the file's bytes exactly as they were read.
    EXPECT_EQ(world.form.Text1->fileBytes(), bytes);
    // The shown text has one character per byte, so 0xA0 becomes U+00A0, and each CR LF becomes
    // one paragraph separator U+2029.
    EXPECT_EQ(world.form.Text1->document()->toRawText(),
              QStringLiteral(u"G\u20290.5,\u00a01\u2029last line without end"));
    // Saving under the current file name would write to the opened path.
    EXPECT_EQ(world.form.Text1->fileToWrite(world.session.CurrentFileName), path);
    // The complete set of changes: the legend goes, the text pane and save controls appear, the
    // file menu items turn on, the graph and picture views hide, and graph properties turn off.
    // The caption takes the path after the program's prefix.
    const auto expected =
            expectChanges({{legend, Cell::Hide},
                           {{"SaveGraphButton", "remembersavelabel", "Text1"}, Cell::Show},
                           {{"SizeItem", "Saveitem", "SaveAsItem", "PrintItem"}, Cell::On},
                           {{"Image2", "Picture1", "GraphPropertyButton"}, Cell::Hide},
                           {{"GraphPropertyItem"}, Cell::Off}})
                    .caption(QStringLiteral("Lotmara    ") + path);
    EXPECT_EQ(Visibility::differences(world.form, before, expected), std::vector<std::string> {});
}

// A file one byte shorter than the limit loads; one of the limit is refused and only the
// legend has been hidden.
TEST_F(OpenDialog, TakesTextsUpTo32766Bytes)
{
    // A file of exactly TextLimit bytes, which is refused.
    write("limit.txt", QByteArray(OpenForm::TextLimit, 'x'));
    // A file one byte shorter, which loads.
    write("below.txt", QByteArray(OpenForm::TextLimit - 1, 'y'));
    // Earlier pane content, to show that a refused load keeps it.
    world.form.Text1->setFileBytes("kept\n");
    // All elements shown except the text pane, so that a wrong Show of the pane would count as a
    // difference.
    Visibility::setEveryElement(world.form, true);
    world.form.Text1->hide();
    const Visibility::WindowState before(world.form);
    // The name in force before, which a refused load must leave in place.
    world.session.CurrentFileName = QStringLiteral("Ind.dat");

    bool stayedOpen = false;
    open([&](OpenForm &form) {
        form.File1->selectFile(QStringLiteral("limit.txt"));
        form.OkButton->click();
        stayedOpen = form.isVisible();
        // The refusal gives exactly the tooLarge message, and the dialog stays up for another
        // choice.
        EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {tooLarge});
        // Hiding the legend happens before the size check, so that one change stands even though
        // the load is refused.
        const auto legendHidden = expectChanges({{legend, Cell::Hide}});
        EXPECT_EQ(Visibility::differences(world.form, before, legendHidden),
                  std::vector<std::string> {});
        EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.dat"));
        EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("kept\n"));

        form.File1->selectFile(QStringLiteral("below.txt"));
        form.OkButton->click();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_TRUE(stayedOpen);
    // The successful second load adds no message to the one from the refusal.
    EXPECT_EQ(world.prompts.messages.size(), 1u);
    EXPECT_EQ(world.form.Text1->fileBytes().size(), OpenForm::TextLimit - 1);
    EXPECT_EQ(world.session.CurrentFileName, full(QStringLiteral("below.txt")));
}

// The ways a text load can fail: nothing selected, file removed after selection, non-text bytes,
// unreadable, or a named pipe in the file's place.
enum class BadText { NoneSelected, Vanished, Binary, NoReadPermission, Pipe };

struct BadTextCase
{
    const char *name;
    BadText kind;
    // Text appended to "File Error", with its leading space.
    const char *number;
};

void PrintTo(const BadTextCase &row, std::ostream *out)
{
    *out << row.name;
}

class OpenTextFailure : public OpenDialog, public testing::WithParamInterface<BadTextCase>
{
};

// The dialog stays open; the name in force, the caption and the text shown stay as they were.
TEST_P(OpenTextFailure, ShowsTheFileErrorWithItsNumber)
{
    const BadTextCase &row = GetParam();
    // Every kind starts from a listed text file, so the dialog can select it.
    write("victim.txt", "to be chosen");
    switch (row.kind) {
    case BadText::NoneSelected:
    case BadText::Vanished:
        break;
    case BadText::Binary:
        // The length is given because the bytes hold zeros; built from a bare char pointer, the
        // array would stop at the first zero.
        write("victim.txt", QByteArray("\x7f" "ELF\x02\x01\0\0", 8));
        break;
    case BadText::NoReadPermission:
        // Skips the case where file permissions do not take effect for the user running the test.
        SKIP_UNLESS_FILE_PERMISSIONS_BIND();
        // Leaves the owner only write permission, so opening the file for reading fails.
        ASSERT_TRUE(QFile::setPermissions(QStringLiteral("victim.txt"), QFileDevice::WriteOwner));
        break;
    case BadText::Pipe:
        break;
    }
    // State that a failed load must leave untouched: pane text, name in force and caption.
    world.form.Text1->setFileBytes("being edited\n");
    world.form.Text1->show();
    world.session.CurrentFileName = QStringLiteral("Ind.dat");
    world.form.setWindowTitle(QStringLiteral("Lotmara    Ind.dat"));

    bool stayedOpen = false;
    open([&](OpenForm &form) {
        // For NoneSelected, OK is pressed with no file chosen.
        if (row.kind != BadText::NoneSelected) {
            ASSERT_TRUE(form.File1->selectFile(QStringLiteral("victim.txt")));
        }
        // The file is removed after it has been selected, so the dialog still holds its name.
        if (row.kind == BadText::Vanished || row.kind == BadText::Pipe) {
            ASSERT_TRUE(QFile::remove(QStringLiteral("victim.txt")));
        }
        // The file list shows no pipes: one can only take a listed file's place.
        if (row.kind == BadText::Pipe) {
            // A named pipe with owner read and write, created under the removed file's name.
            ASSERT_EQ(mkfifo("victim.txt", 0600), 0);
        }
        form.OkButton->click();
        stayedOpen = form.isVisible();
    });

    EXPECT_TRUE(stayedOpen);
    // Exactly one message, carrying the case's number.
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {fileError(row.number)});
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.dat"));
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara    Ind.dat"));
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("being edited\n"));
    // The pane is not marked as failed, only left as it was.
    EXPECT_FALSE(world.form.Text1->loadFailed());
}

INSTANTIATE_TEST_SUITE_P(
        Files, OpenTextFailure,
        testing::Values(BadTextCase {"NoneSelected", BadText::NoneSelected, " 75"},
                        BadTextCase {"Vanished", BadText::Vanished, " 53"},
                        BadTextCase {"Binary", BadText::Binary, " 57"},
                        BadTextCase {"NoReadPermission", BadText::NoReadPermission, " 70"},
                        BadTextCase {"ReplacedByAPipe", BadText::Pipe, " 57"}),
        [](const testing::TestParamInfo<BadTextCase> &info) {
            return std::string(info.param.name);
        });

struct PictureCase
{
    const char *name;
    const char *file;
};

void PrintTo(const PictureCase &row, std::ostream *out)
{
    *out << row.name;
}

class OpenPicture : public OpenDialog, public testing::WithParamInterface<PictureCase>
{
};

TEST_P(OpenPicture, GoesIntoTheImageViewAndBecomesTheDocumentInForce)
{
    // Each case writes a picture under its file name before the dialog opens.
    const QString file = QString::fromLatin1(GetParam().file);
    // A bitmap is written under every name but the GIF's, which Qt cannot write.
    if (file.endsWith(QLatin1String(".gif")))
        write(file, gifBytes);
    else
        ASSERT_TRUE(samplePicture().save(file, "BMP"));
    // The expected image is what Qt decodes from the very file written, so the pixel comparison
    // does not depend on the format.
    QImage expected;
    ASSERT_TRUE(expected.load(file));
    // Everything is shown except the image view, so showing it counts as a change.
    Visibility::setEveryElement(world.form, true);
    world.form.Image2->hide();
    const Visibility::WindowState before(world.form);

    open([&file](OpenForm &form) {
        ASSERT_TRUE(form.File1->selectFile(file));
        // The picture extension alone has already checked "Image File" before OK is pressed.
        EXPECT_TRUE(form.FileTypeOption[1]->isChecked());
        form.OkButton->click();
        EXPECT_FALSE(form.isVisible());
    });

    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(world.session.CurrentFileName, full(file));
    EXPECT_TRUE(samePixels(expected, picture(*world.form.Image2)));
    // The view is sized to the picture, so the whole picture shows.
    EXPECT_EQ(world.form.Image2->size(), expected.size()); // the whole picture shows
    // The view remembers the absolute path it was loaded from.
    EXPECT_EQ(pictureFile(*world.form.Image2), full(file));
    // Text, start picture and graph views hide, the save and print items turn on, the image view
    // shows, and graph properties turn off. The caption takes the path.
    const auto changes =
            expectChanges({{legend, Cell::Hide},
                           {{"Text1", "Image1", "Picture1", "SaveGraphButton",
                             "remembersavelabel", "GraphPropertyButton"},
                            Cell::Hide},
                           {{"PrintItem", "Saveitem", "SaveAsItem"}, Cell::On},
                           {{"Image2"}, Cell::Show},
                           {{"GraphPropertyItem"}, Cell::Off}})
                    .caption(QStringLiteral("Lotmara    ") + full(file));
    EXPECT_EQ(Visibility::differences(world.form, before, changes), std::vector<std::string> {});
}

// The middle case puts bitmap contents under a ".jpg" name and still expects the load to succeed.
INSTANTIATE_TEST_SUITE_P(Files, OpenPicture,
                         testing::Values(PictureCase {"Bitmap", "picture.bmp"},
                                         PictureCase {"BitmapNamedAsJpeg", "picture.jpg"},
                                         PictureCase {"Gif", "picture.gif"}),
                         [](const testing::TestParamInfo<PictureCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(OpenDialog, OpensAJpeg)
{
    // Saved at quality 100 with an upper-case extension.
    ASSERT_TRUE(samplePicture().save(QStringLiteral("photo.JPG"), "JPG", 100));
    openPicture(QStringLiteral("photo.JPG"));
    EXPECT_TRUE(world.prompts.messages.empty());
    // Only the size is compared, because JPEG encoding does not keep pixels exact.
    EXPECT_EQ(picture(*world.form.Image2).size(), samplePicture().size());
    EXPECT_TRUE(shown(world.form.Image2));
}

struct BadPictureCase
{
    const char *name;
    // Number appended to "File Error", with its leading space.
    const char *file; // nullptr: none selected
    const char *number;
};

void PrintTo(const BadPictureCase &row, std::ostream *out)
{
    *out << row.name;
}

class OpenPictureFailure : public OpenDialog, public testing::WithParamInterface<BadPictureCase>
{
};

// Choosing "Image File" for a text fails on the picture; what was done before the load stays
// done, the picture shown before stays, and the name in force and the caption stay.
TEST_P(OpenPictureFailure, ShowsTheFileErrorAndLeavesTheImageViewShown)
{
    // Every case runs from the same start: a picture opened first and then a text.
    const BadPictureCase &row = GetParam();
    write("Ind.dat", "1, 2, 3\n");
    ASSERT_TRUE(samplePicture().save(QStringLiteral("p.png"), "PNG"));
    ASSERT_TRUE(samplePicture().save(QStringLiteral("before.bmp"), "BMP"));
    // The picture fills the image view; the text that follows becomes the name in force.
    openPicture(QStringLiteral("before.bmp"));
    openText(QStringLiteral("Ind.dat"));
    ASSERT_TRUE(world.prompts.messages.empty());
    // The caption after the text load, which the failed picture load must keep.
    const QString caption = world.form.windowTitle();

    bool stayedOpen = false;
    open([&](OpenForm &form) {
        if (row.file) {
            ASSERT_TRUE(form.File1->selectFile(QString::fromLatin1(row.file)));
        }
        // Forces "Image File" whatever the extension says. A ".png" name has type -1 and would
        // leave the option unchanged anyway.
        form.FileTypeOption[1]->setChecked(true);
        form.OkButton->click();
        stayedOpen = form.isVisible();
    });

    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {fileError(row.number)});
    EXPECT_EQ(world.session.CurrentFileName, full(QStringLiteral("Ind.dat")));
    EXPECT_EQ(world.form.windowTitle(), caption);
    // The views are switched before the failing load: text pane and start picture hidden, image
    // view shown with the earlier picture's pixels.
    EXPECT_FALSE(shown(world.form.Text1));
    EXPECT_FALSE(shown(world.form.Image1));
    EXPECT_TRUE(shown(world.form.Image2));
    EXPECT_TRUE(samePixels(samplePicture(), picture(*world.form.Image2)));
    // The text pane is hidden but keeps the text loaded before.
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("1, 2, 3\n"));
}

// A PNG is expected to fail with the same number as a text file.
INSTANTIATE_TEST_SUITE_P(Files, OpenPictureFailure,
                         testing::Values(BadPictureCase {"TextFile", "Ind.dat", " 481"},
                                         BadPictureCase {"Png", "p.png", " 481"},
                                         BadPictureCase {"NoneSelected", nullptr, " 75"}),
                         [](const testing::TestParamInfo<BadPictureCase> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(OpenDialog, CancelChangesNothing)
{
    write("Ind.dat", "1\n");
    Visibility::setEveryElement(world.form, true);
    const Visibility::WindowState before(world.form);
    // A name in force that no file has, so any load would replace it.
    world.session.CurrentFileName = QStringLiteral("kept");
    open([](OpenForm &form) {
        form.File1->selectFile(QStringLiteral("Ind.dat"));
        form.CancelButton->click();
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(form.result(), QDialog::Rejected);
    });
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("kept"));
    // An empty Expected means no element's visibility or enabled state may differ.
    EXPECT_EQ(Visibility::differences(world.form, before, Visibility::Expected()),
              std::vector<std::string> {});
}

TEST_F(OpenDialog, ADriveThatCannotBeUsedKeepsTheFolder)
{
    write("Ind.dat", "1\n");
    open([this](OpenForm &form) {
        // The drive shown before, which a failed change must bring back.
        const QString drive = form.Drive1->drive();
        // A drive entry whose path does not exist.
        form.Drive1->addItem(QStringLiteral("/media/gone"), QStringLiteral("/media/gone"));
        // `choose` selects the entry as a user would, so the change handler runs.
        form.Drive1->choose(form.Drive1->count() - 1);
        // The message text is compared exactly as the form shows it.
        EXPECT_EQ(world.prompts.messages,
                  (std::vector<RecordedMessage> {
                          {"Drive not avaiblable!", "Drive error!", MessageIcon::Exclamation}}));
        // The folder, the file list and the drive shown all stay as before, and the dialog stays
        // open.
        EXPECT_EQ(form.Dir1->path(), QDir::currentPath());
        EXPECT_EQ(form.File1->fileNames(), QStringList {QStringLiteral("Ind.dat")});
        EXPECT_EQ(form.Drive1->drive(), drive);
        EXPECT_TRUE(form.isVisible());

        // The drive shown, chosen again, is no change.
        form.Drive1->choose(form.Drive1->currentIndex());
        EXPECT_EQ(form.Dir1->path(), QDir::currentPath());

        // A drive that is there: the folder list goes to its root.
        form.Drive1->setCurrentIndex(0);
        form.Drive1_Change();
        // The first entry is "/", and both lists go to its root.
        EXPECT_EQ(form.Dir1->path(), QStringLiteral("/"));
        EXPECT_EQ(form.File1->path(), QStringLiteral("/"));
        // The good drive adds no second message.
        EXPECT_EQ(world.prompts.messages.size(), 1u);
    });
}

// Opening a text leaves the start picture shown, as the panes lie above it.
TEST_F(OpenDialog, TheTextPaneCoversTheStartPicture)
{
    write("a.txt", "text");
    // The start picture is shown before the load and must still be shown after it.
    ASSERT_TRUE(shown(world.form.Image1));
    openText(QStringLiteral("a.txt"));
    ASSERT_TRUE(shown(world.form.Image1));
    const QRect picture = world.form.Image1->geometry();
    // The text pane's area covers the start picture's centre.
    ASSERT_TRUE(world.form.Text1->geometry().contains(picture.center()));
    // Shown so that childAt reflects the real stacking of widgets.
    world.form.show();
    QWidget *top = world.form.centralWidget()->childAt(picture.center());
    ASSERT_NE(top, nullptr);
    // The widget on top at that point is the text pane or one of its children, such as its
    // viewport.
    EXPECT_TRUE(top == world.form.Text1 || world.form.Text1->isAncestorOf(top));
}

// The text pane's font belongs to the pane: opening a file keeps it.
TEST_F(OpenDialog, KeepsTheTextPanesFont)
{
    write("a.txt", "text");
    // A font unlike the default in family, size and weight, so any reset would show.
    QFont font(QStringLiteral("Courier New"), 20);
    font.setBold(true);
    world.form.Text1->setFont(font);
    openText(QStringLiteral("a.txt"));
    EXPECT_EQ(world.form.Text1->font(), font);
}

} // namespace
