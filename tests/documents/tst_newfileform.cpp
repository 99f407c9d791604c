/*
 * Checks the New File dialog: its layout in twips, how the menu items show a single modeless copy,
 * and what OK and Cancel do to the main form's text, current file name and visible elements for
 * each style. The NewFile fixture either builds its own dialog with makeForm, whose wizard
 * callback only counts calls, or finds one opened by a menu item through dialog(). Window states
 * are captured with Visibility::WindowState before acting and compared with
 * Visibility::differences against expectChanges or an empty Expected, so any element that changes
 * unexpectedly is listed.
 */
#include "documenttest.h"
#include "newfileform.h"
#include "twipsplacer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

using Visibility::Cell;

// The message expected whenever OK is pressed with no usable name.
const RecordedMessage inputAName {"Please Input a File Name!", "New File",
                                  MessageIcon::Exclamation};

class NewFile : public DocumentTest
{
protected:
    // The dialog shown by a menu item; null when none is open.
    NewFileForm *dialog() const
    {
        // Only dialogs that are children of the main form are found, and the first visible one is
        // returned.
        for (NewFileForm *form : world.form.findChildren<NewFileForm *>()) {
            if (form->isVisible())
                return form;
        }
        return nullptr;
    }

    // A dialog made by the test, with a wizard that counts its showings.
    std::unique_ptr<NewFileForm> makeForm()
    {
        // The test owns the dialog through the unique_ptr; the lambda stands in for the wizard, so
        // choosing the wizard style only increments wizardShown.
        return std::make_unique<NewFileForm>(world.form, world.session, world.prompts,
                                             world.form.placer(), [this] { ++wizardShown; });
    }

    static void deleteClosedDialogs()
    {
        // Runs pending deleteLater calls, so dialogs closed and scheduled for deletion leave the
        // main form's children before they are counted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Incremented by makeForm's wizard callback each time the wizard would be shown.
    int wizardShown = 0;
};

TEST_F(NewFile, HasItsControlsAtTheirDesignPlaces)
{
    const auto form = makeForm();
    EXPECT_EQ(form->objectName(), QStringLiteral("NewFileForm"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("New File"));
    // The dialog's size in pixels, unlike the twips below.
    EXPECT_EQ(form->size(), QSize(337, 218));
    struct Placement
    {
        const char *name;
        const char *caption;
        TwipsRect bounds;
    };
    // Each control's design caption and bounds in twips; a null caption means the caption is not
    // checked.
    const Placement controls[] = {
            {"ChooseFrame", "Choose From", {360, 120, 1935, 3015}},
            {"Filestyle0", "Empty Text File", {480, 360, 1575, 375}},
            {"DivideFrame1", nullptr, {360, 720, 1935, 15}},
            {"Filestyle1", "Indt.dat Style", {480, 840, 1335, 375}},
            {"Filestyle2", "Indt Denf.dat Style", {480, 1080, 1695, 495}},
            {"Filestyle3", "Ruvu.dat Style", {480, 1440, 1215, 495}},
            {"Filestyle4", "Ruvu Denf.dat Style", {480, 1800, 1575, 495}},
            {"DivideFrame0", nullptr, {360, 2280, 1935, 15}},
            {"Filestyle6", "Graph Data Style", {480, 2400, 1575, 375}},
            {"Filestyle5", "New Graph Wizard", {480, 2760, 1695, 255}},
            {"NameFrame", "Input a file name", {2520, 120, 2295, 1215}},
            {"FileNameBox", "", {2880, 600, 1695, 375}},
            {"DecisionFrame", "Push me", {2520, 1440, 2295, 1335}},
            {"OkButton", "&OK", {2640, 1920, 855, 495}},
            {"CancelButton", "&Cancel", {3840, 1920, 855, 495}},
    };
    for (const Placement &control : controls) {
        const auto *widget = form->findChild<QWidget *>(QString::fromLatin1(control.name));
        ASSERT_NE(widget, nullptr) << control.name;
        // The placer turns the widget's pixel geometry back into twips for comparison with the
        // design.
        const TwipsRect bounds = world.form.placer().bounds(*widget);
        EXPECT_EQ(bounds.left, control.bounds.left) << control.name;
        EXPECT_EQ(bounds.top, control.bounds.top) << control.name;
        EXPECT_EQ(bounds.height, control.bounds.height) << control.name;
        // The design's font was narrower: an option may be wider, but stays inside its frame.
        if (QString::fromLatin1(control.name).startsWith(QLatin1String("Filestyle"))) {
            EXPECT_GE(bounds.width, control.bounds.width) << control.name;
            EXPECT_LE(widget->geometry().right(), form->ChooseFrame->geometry().right())
                    << control.name;
        } else {
            EXPECT_EQ(bounds.width, control.bounds.width) << control.name;
        }
        if (control.caption) {
            // Buttons and line edits have a "text" property and group boxes a "title", so
            // whichever exists is compared; the empty caption checks that the name box starts
            // blank.
            const QString text = widget->property("text").isValid()
                    ? widget->property("text").toString()
                    : widget->property("title").toString();
            EXPECT_EQ(text, QString::fromLatin1(control.caption)) << control.name;
        }
    }
    // The empty text file option starts chosen, and Enter presses OK.
    EXPECT_TRUE(form->Filestyle[0]->isChecked());
    EXPECT_TRUE(form->OkButton->isDefault());
}

class NewFileMenuItem : public NewFile, public testing::WithParamInterface<const char *>
{
};

TEST_P(NewFileMenuItem, ShowsOneModelessDialogAndBringsItBack)
{
    // The parameter is the object name of a menu action; both shown items must behave the same.
    auto *item = world.form.findChild<QAction *>(QString::fromLatin1(GetParam()));
    ASSERT_NE(item, nullptr);
    item->trigger();
    NewFileForm *first = dialog();
    ASSERT_NE(first, nullptr);
    EXPECT_FALSE(first->isModal());
    // Being modeless, the dialog does not pass through the prompts' modal recording.
    EXPECT_TRUE(world.prompts.modalDialogs.empty());
    // A changed style and name, so the second trigger can be seen to keep them.
    first->selectStyle(3);
    first->FileNameBox->setText(QStringLiteral("typed"));

    // Shown again while open: the same dialog as it was, at the front.
    item->trigger();
    EXPECT_EQ(dialog(), first);
    EXPECT_EQ(world.form.findChildren<NewFileForm *>().size(), 1);
    EXPECT_EQ(first->selectedStyle(), 3);
    EXPECT_EQ(first->FileNameBox->text(), QStringLiteral("typed"));

    // Closed, it is gone; the next one starts afresh.
    first->CancelButton->click();
    // Cancel closes the dialog and it is deleted later; flushing deferred deletes makes that
    // deletion visible to findChildren.
    deleteClosedDialogs();
    EXPECT_TRUE(world.form.findChildren<NewFileForm *>().isEmpty());
    item->trigger();
    ASSERT_NE(dialog(), nullptr);
    // The new dialog is back to the first style and an empty name.
    EXPECT_EQ(dialog()->selectedStyle(), 0);
    EXPECT_EQ(dialog()->FileNameBox->text(), QString());
}

INSTANTIATE_TEST_SUITE_P(Items, NewFileMenuItem, testing::Values("NewFileItem", "NewTextFileItem"));

// The new graph wizard asks for the dialog with the graph data style selected.
TEST_F(NewFile, CanBeShownWithAStyleSelected)
{
    world.form.showNewFileForm(NewFileForm::GraphDataStyle);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->selectedStyle(), NewFileForm::GraphDataStyle);
    // Unlike the menu items, which keep the user's choice, asking with a style selects that style
    // again even in an open dialog.
    dialog()->selectStyle(NewFileForm::GraphWizardStyle);
    world.form.showNewFileForm(NewFileForm::GraphDataStyle);
    EXPECT_EQ(dialog()->selectedStyle(), NewFileForm::GraphDataStyle);
    // With the wizard style replaced, the name box is visible again.
    EXPECT_TRUE(dialog()->FileNameBox->isVisibleTo(dialog()));
}

TEST_F(NewFile, TheWizardStyleHidesTheNameBox)
{
    const auto form = makeForm();
    // Shown first, because isVisible is false for children of a hidden window.
    form->show();
    // Each style is chosen straight after the wizard style, so every other style must bring back
    // the frame and box the wizard hid.
    for (int style : {5, 0, 5, 1, 5, 2, 5, 3, 5, 4, 5, 6}) {
        form->Filestyle[std::size_t(style)]->click();
        const bool named = style != NewFileForm::GraphWizardStyle;
        EXPECT_EQ(form->NameFrame->isVisible(), named) << style;
        EXPECT_EQ(form->FileNameBox->isVisible(), named) << style;
    }
}

struct StyleCase
{
    const char *name;
    int style;
    const char *templateFile; // nullptr: none
};

void PrintTo(const StyleCase &row, std::ostream *out)
{
    *out << row.name;
}

class NewFileStyle : public NewFile, public testing::WithParamInterface<StyleCase>
{
};

TEST_P(NewFileStyle, StartsTheTextUnderTheTypedName)
{
    const StyleCase &row = GetParam();
    // The template uses CRLF line ends, which must reach the text unchanged.
    const QByteArray templateBytes("G\r\n1, 0, 1, 0\r\n\"Line\"\r\n0\r\nEND\r\n");
    // The empty text file row writes no template.
    if (row.templateFile)
        write(QString::fromLatin1(row.templateFile), templateBytes);
    world.form.Text1->setFileBytes("shown before\n");
    // Everything hidden except the picture and its image, so the expected changes show the picture
    // giving way to the text.
    Visibility::setEveryElement(world.form, false);
    world.form.Picture1->show();
    world.form.Image2->show();
    const Visibility::WindowState before(world.form);

    const auto form = makeForm();
    form->show();
    // templateFile gives the template's name for a style, and an empty string for the empty text
    // file.
    EXPECT_EQ(NewFileForm::templateFile(row.style),
              QString::fromLatin1(row.templateFile ? row.templateFile : ""));
    form->Filestyle[std::size_t(row.style)]->click();
    form->FileNameBox->setText(QStringLiteral("my new file"));
    form->OkButton->click();

    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(wizardShown, 0);
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("my new file"));
    // The template's bytes as read, or an empty text when the style has no template.
    EXPECT_EQ(world.form.Text1->fileBytes(), row.templateFile ? templateBytes : QByteArray());
    // The text is a new document: it is written under the typed name, never to the template.
    EXPECT_EQ(world.form.Text1->fileToWrite(world.session.CurrentFileName),
              QStringLiteral("my new file"));
    // The text and save controls appear, the graph and its legend go, the file menu items turn on,
    // and the caption ends with the typed name.
    const auto expected =
            expectChanges({{{"SaveGraphButton", "remembersavelabel", "Text1"}, Cell::Show},
                           {{"GraphPropertyItem"}, Cell::Off},
                           {{"GraphPropertyButton", "Image2", "Picture1"}, Cell::Hide},
                           {legend, Cell::Hide},
                           {{"SizeItem", "Saveitem", "SaveAsItem", "PrintItem"}, Cell::On}})
                    .caption(QStringLiteral("Lotmara   my new file"));
    EXPECT_EQ(Visibility::differences(world.form, before, expected), std::vector<std::string> {});
}

// Style 5, the wizard, has its own test, since it takes no name.
INSTANTIATE_TEST_SUITE_P(Styles, NewFileStyle,
                         testing::Values(StyleCase {"EmptyTextFile", 0, nullptr},
                                         StyleCase {"Indt", 1, "indt.wiz"},
                                         StyleCase {"IndtDenf", 2, "denf.wiz"},
                                         StyleCase {"Ruvu", 3, "ruvu.wiz"},
                                         StyleCase {"RuvuDenf", 4, "afildenf.wiz"},
                                         StyleCase {"GraphData", 6, "Graph.wiz"}),
                         [](const testing::TestParamInfo<StyleCase> &info) {
                             return std::string(info.param.name);
                         });

// "New Graph Wizard" needs no name: the wizard takes over and the text pane is not touched.
TEST_F(NewFile, TheWizardStyleShowsTheWizardWithoutAName)
{
    world.form.Text1->setFileBytes("shown before\n");
    // A name and text in force beforehand: the wizard empties the name but leaves the text.
    world.session.CurrentFileName = QStringLiteral("Ind.dat");
    Visibility::setEveryElement(world.form, false);
    world.form.Picture1->show();
    world.form.Image2->show();
    const Visibility::WindowState before(world.form);

    const auto form = makeForm();
    form->show();
    form->Filestyle[NewFileForm::GraphWizardStyle]->click();
    form->OkButton->click();

    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(wizardShown, 1);
    EXPECT_EQ(world.session.CurrentFileName, QString());
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("shown before\n"));
    const auto expected =
            expectChanges({{{"SaveGraphButton"}, Cell::Show},
                           {{"GraphPropertyItem"}, Cell::Off},
                           {{"GraphPropertyButton", "Image2", "Picture1"}, Cell::Hide},
                           {legend, Cell::Hide},
                           {{"SizeItem", "Saveitem", "SaveAsItem", "PrintItem"}, Cell::On}})
                    .caption(QStringLiteral("Lotmara   "));
    EXPECT_EQ(Visibility::differences(world.form, before, expected), std::vector<std::string> {});
}

class NewFileWithoutName : public NewFile, public testing::WithParamInterface<const char *>
{
};

// The name in force is emptied, as the typed name is taken first; nothing else changes and
// the dialog stays open.
TEST_P(NewFileWithoutName, AsksForAName)
{
    // The template exists, so only the name can cause the refusal.
    write("indt.wiz", "1, 2\n");
    world.session.CurrentFileName = QStringLiteral("Ind.dat");
    world.form.setWindowTitle(QStringLiteral("Lotmara    Ind.dat"));
    world.form.Text1->setFileBytes("kept\n");
    const Visibility::WindowState before(world.form);
    const auto form = makeForm();
    form->show();
    form->Filestyle[1]->click();
    form->FileNameBox->setText(QString::fromLatin1(GetParam()));
    form->OkButton->click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {inputAName});
    EXPECT_EQ(world.session.CurrentFileName, QString());
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("kept\n"));
    // An empty Expected: no element of the window may change.
    EXPECT_EQ(Visibility::differences(world.form, before, Visibility::Expected()),
              std::vector<std::string> {});
}

INSTANTIATE_TEST_SUITE_P(Names, NewFileWithoutName, testing::Values("", "   "),
                         [](const testing::TestParamInfo<const char *> &info) {
                             // The first character tells the two rows apart: an empty string is
                             // "Empty", three blanks are "Blanks".
                             return std::string(*info.param ? "Blanks" : "Empty");
                         });

// A missing template leaves the text, the name in force and the window as they were.
TEST_F(NewFile, AMissingTemplateIsReportedAndChangesNothing)
{
    world.session.CurrentFileName = QStringLiteral("Ind.dat");
    world.form.setWindowTitle(QStringLiteral("Lotmara    Ind.dat"));
    world.form.Text1->setFileBytes("kept\n");
    // All elements shown, so any change made by the failed OK would appear in the differences; no
    // Graph.wiz is written, so the template is missing.
    Visibility::setEveryElement(world.form, true);
    const Visibility::WindowState before(world.form);
    const auto form = makeForm();
    form->show();
    form->Filestyle[NewFileForm::GraphDataStyle]->click();
    form->FileNameBox->setText(QStringLiteral("mine.dat"));
    form->OkButton->click();

    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(world.prompts.messages,
              (std::vector<RecordedMessage> {
                      {"The template Graph.wiz could not be read! File Error 53", "New File",
                       MessageIcon::Exclamation}}));
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.dat"));
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("kept\n"));
    EXPECT_EQ(Visibility::differences(world.form, before, Visibility::Expected()),
              std::vector<std::string> {});
}

TEST_F(NewFile, TemplatesAreFoundInAnyLetterCase)
{
    // Only the upper-case name exists, so the template must be found without regard to letter
    // case.
    write("GRAPH.WIZ", "G\n");
    const auto form = makeForm();
    form->show();
    form->Filestyle[NewFileForm::GraphDataStyle]->click();
    form->FileNameBox->setText(QStringLiteral("mine.dat"));
    form->OkButton->click();
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(world.form.Text1->fileBytes(), QByteArray("G\n"));
}

TEST_F(NewFile, CancelChangesNothing)
{
    world.session.CurrentFileName = QStringLiteral("Ind.dat");
    Visibility::setEveryElement(world.form, true);
    const Visibility::WindowState before(world.form);
    const auto form = makeForm();
    form->show();
    // A typed name that Cancel must not apply.
    form->FileNameBox->setText(QStringLiteral("other"));
    form->CancelButton->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(world.session.CurrentFileName, QStringLiteral("Ind.dat"));
    EXPECT_EQ(Visibility::differences(world.form, before, Visibility::Expected()),
              std::vector<std::string> {});
}

// The first Save writes the new text under the typed name in the current folder, without
// the dialog; the template stays as it was.
TEST_F(NewFile, TheFirstSaveWritesTheTypedNameWithoutAsking)
{
    // The template's text, which must still be there after the save.
    write("indt.wiz", "1, 0, 0, 0, 0, 1\n");
    world.form.NewFileItem->trigger();
    ASSERT_NE(dialog(), nullptr);
    dialog()->Filestyle[1]->click();
    dialog()->FileNameBox->setText(QStringLiteral("mydata"));
    dialog()->OkButton->click();
    world.form.Text1->moveCursor(QTextCursor::End);
    // An edit after the new text was started, which the save must include.
    world.form.Text1->insertPlainText(QStringLiteral("2, 0, 0, 0, 0, 1\n"));

    world.form.Saveitem->trigger();
    EXPECT_TRUE(world.prompts.modalDialogs.empty());
    EXPECT_TRUE(world.prompts.messages.empty());
    // The template's line followed by the edit, under the typed name.
    EXPECT_EQ(read(QStringLiteral("mydata")), QByteArray("1, 0, 0, 0, 0, 1\n2, 0, 0, 0, 0, 1\n"));
    EXPECT_EQ(read(QStringLiteral("indt.wiz")), QByteArray("1, 0, 0, 0, 0, 1\n"));
}

struct TypedName
{
    const char *name;
    const char *typed;
    bool folder; // a folder of that name is in the way
};

void PrintTo(const TypedName &row, std::ostream *out)
{
    *out << row.name;
}

class NewFileName : public NewFile, public testing::WithParamInterface<TypedName>
{
};

// Any name is taken as typed; Save writes a file of exactly that name, or says that it could
// not when a folder is in the way.
TEST_P(NewFileName, IsSavedAsTypedOrRefusedWithAMessage)
{
    const TypedName &row = GetParam();
    const QString typed = QString::fromUtf8(row.typed);
    // A folder with the typed name occupies the spot the save would write to.
    if (row.folder) {
        ASSERT_TRUE(QDir().mkdir(typed));
    }
    world.form.NewFileItem->trigger();
    ASSERT_NE(dialog(), nullptr);
    dialog()->FileNameBox->setText(typed);
    dialog()->OkButton->click();
    // The name is kept exactly as typed, blanks, non-ASCII letters and a leading dash included.
    ASSERT_EQ(world.session.CurrentFileName, typed);
    world.form.Text1->setPlainText(QStringLiteral("abc"));
    world.form.Saveitem->trigger();
    if (row.folder) {
        EXPECT_EQ(world.prompts.messages,
                  (std::vector<RecordedMessage> {
                          {"Not saved! The file is left as it was. File Error 75", "Save...",
                           MessageIcon::Exclamation}}));
        // The folder in the way is left as it was.
        EXPECT_TRUE(QFileInfo(typed).isDir());
    } else {
        EXPECT_TRUE(world.prompts.messages.empty());
        EXPECT_EQ(read(typed), QByteArray("abc"));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, NewFileName,
                         testing::Values(TypedName {"Blanks", "my file.txt", false},
                                         TypedName {"NonAscii", "Größe.dat", false},
                                         TypedName {"LeadingDash", "-n", false},
                                         TypedName {"AFolder", "sub", true}),
                         [](const testing::TestParamInfo<TypedName> &info) {
                             return std::string(info.param.name);
                         });

TEST_F(NewFile, ANewTextNamedUntitledCountsAsUnnamed)
{
    world.form.NewFileItem->trigger();
    ASSERT_NE(dialog(), nullptr);
    dialog()->FileNameBox->setText(QStringLiteral("Untitled"));
    dialog()->OkButton->click();
    world.form.Saveitem->trigger();
    // "Untitled" is treated as no name, so Save opens the save dialog instead of writing a file of
    // that name.
    EXPECT_EQ(world.prompts.modalDialogs, std::vector<QString> {QStringLiteral("SaveForm")});
    EXPECT_FALSE(QFile::exists(QStringLiteral("Untitled")));
}

} // namespace
