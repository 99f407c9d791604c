/*
 * Checks the keyboard shortcuts of the main window's actions in two ways. First, a table fixes the
 * key sequence of each named menu item, and every other QAction must have none. Then the
 * ShortcutKeys fixture shows and activates the window, confirms a case where needed, and sends
 * real key clicks to whatever widget has focus, so each test sees what a key press reaches. Tests
 * that need a graph write a small Density.dat into the scratch folder and draw it through the
 * distribution button before pressing the keys.
 */
#include "document.h"
#include "drawcommands.h"
#include "scratchfolder.h"
#include "world.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// One table row: the object name of an action and the shortcut it must carry, written as portable
// text.
struct ShortcutCase
{
    const char *item;
    const char *keys;
    // Lets gtest print a failing row by its item name instead of as raw bytes.
    friend void PrintTo(const ShortcutCase &c, std::ostream *out) { *out << c.item; }
};

class Shortcut : public testing::TestWithParam<ShortcutCase>
{
};

TEST_P(Shortcut, StandsBesideTheAccessKey)
{
    World world;
    // The lookup is by object name, so a renamed action yields nullptr and the ASSERT ends the
    // test before the dereference below.
    const auto *item = world.form.findChild<QAction *>(QString::fromLatin1(GetParam().item));
    ASSERT_NE(item, nullptr);
    // PortableText gives the same text, such as "Ctrl+Shift+S", on every platform, so the expected
    // strings do not depend on the host's native key names.
    EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText),
              QString::fromLatin1(GetParam().keys));
}

INSTANTIATE_TEST_SUITE_P(
    MenuItems, Shortcut,
    testing::Values(ShortcutCase {"NewFileItem", "Ctrl+N"}, ShortcutCase {"OpenItem", "Ctrl+O"},
                    ShortcutCase {"Saveitem", "Ctrl+S"},
                    ShortcutCase {"SaveAsItem", "Ctrl+Shift+S"},
                    ShortcutCase {"CloseFileItem", "Ctrl+W"}, ShortcutCase {"PrintItem", "Ctrl+P"},
                    ShortcutCase {"ExitItem", "Ctrl+Q"}, ShortcutCase {"ReadMeItem", "F1"}),
    [](const testing::TestParamInfo<ShortcutCase> &info) { return info.param.item; });

TEST(Shortcuts, NoOtherItemHasOne)
{
    World world;
    // Must list every name in the table above; CopyShortcut is also allowed a shortcut, which this
    // file checks only through the Ctrl+C tests below.
    const QStringList withShortcut
        = {"NewFileItem", "OpenItem", "Saveitem",   "SaveAsItem",  "CloseFileItem",
           "PrintItem",   "ExitItem", "ReadMeItem", "CopyShortcut"};
    for (const QAction *action : world.form.findChildren<QAction *>()) {
        if (!withShortcut.contains(action->objectName())) {
            // The object name is streamed so a failure names the action that unexpectedly has a
            // shortcut.
            EXPECT_TRUE(action->shortcut().isEmpty()) << action->objectName().toStdString();
        }
    }
}

// The main window shown and active, working in a folder of its own, the keys pressed as the
// user presses them.
class ShortcutKeys : public testing::Test
{
protected:
    void SetUp() override
    {
        // folder is declared before world, so the scratch folder is constructed first and
        // destroyed last.
        ASSERT_TRUE(folder.isValid());
        world.form.show();
        world.form.activateWindow();
        // Window-context shortcuts fire only in the active window, so without this wait the key
        // clicks could be ignored.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&world.form));
    }

    void press(const char *keys)
    {
        const QKeySequence sequence(QString::fromLatin1(keys));
        // Keys go where a user's keys would go, the focus widget, and fall back to the form when
        // nothing has focus.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &world.form;
        // Only the first combination of the sequence is sent; "Ctrl+Shift+S" is one combination,
        // key S with Ctrl and Shift held.
        QTest::keyClick(target, sequence[0].key(), sequence[0].keyboardModifiers());
    }

    void confirmCase() { world.form.OkButton_Click(); }

    void drawGraph()
    {
        ASSERT_TRUE(folder.write(QStringLiteral("Density.dat"),
                                 "G\n2, 0, 1, 0\n\"Bidder 1\"\n2\n0 0\n2 1\nEND\n"));
        // The distribution button is disabled at start, and click() on a disabled button does
        // nothing, so it is enabled first.
        world.form.DistributionButton->setEnabled(true);
        world.form.DistributionButton->click();
        ASSERT_TRUE(world.form.Picture1->hasGraph());
    }

    ScratchFolder folder;
    World world;
};

TEST_F(ShortcutKeys, BeforeACaseIsChosenOnlyHelpAnswers)
{
    ASSERT_TRUE(folder.write(QStringLiteral("Readme.txt"), "Read me first."));
    // Before a case is confirmed these items are disabled, so none of the presses may open a
    // dialog, show a message, end the program or print.
    for (const char *keys :
         {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+W", "Ctrl+P", "Ctrl+Q"})
        press(keys);
    EXPECT_TRUE(world.prompts.modalDialogs.empty());
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(world.programEnd.calls, 0);
    EXPECT_TRUE(world.printer.operations.isEmpty());

    // Help stays enabled from the start, so F1 alone shows the Readme.txt written above in Text1.
    press("F1");
    EXPECT_TRUE(world.form.Text1->isVisible());
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral("Read me first."));
}

TEST_F(ShortcutKeys, EndsTheProgramOnceTheFileMenuIsOpen)
{
    confirmCase();
    press("Ctrl+Q");
    EXPECT_EQ(world.programEnd.calls, 1);
}

TEST_F(ShortcutKeys, SaveSaveAsPrintAndCloseActOnTheDrawnGraph)
{
    confirmCase();
    // Clears any dialogs recorded so far, so the comparison after Ctrl+Shift+S sees only SaveForm.
    world.prompts.modalDialogs.clear();
    drawGraph();
    press("Ctrl+S");
    EXPECT_TRUE(QFile::exists(folder.path(QStringLiteral("Density.bmp"))));

    press("Ctrl+Shift+S");
    EXPECT_EQ(world.prompts.modalDialogs, std::vector<QString> {QStringLiteral("SaveForm")});

    press("Ctrl+P");
    EXPECT_TRUE(world.printer.operations.contains(QStringLiteral("endJob Density.bmp")))
        << world.printer.operations.join('\n').toStdString();

    press("Ctrl+W");
    EXPECT_FALSE(world.form.Picture1->isVisible());
    EXPECT_EQ(world.form.windowTitle(), QStringLiteral("Lotmara"));

    // Closed, the graph is no document to save: Save As is off, and so is its shortcut.
    press("Ctrl+Shift+S");
    // Still only the SaveForm from the first Ctrl+Shift+S.
    EXPECT_EQ(world.prompts.modalDialogs.size(), 1u);
}

TEST_F(ShortcutKeys, OpenAndNewShowTheirDialogs)
{
    confirmCase();
    world.prompts.modalDialogs.clear();
    press("Ctrl+O");
    EXPECT_EQ(world.prompts.modalDialogs, std::vector<QString> {QStringLiteral("OpenForm")});
    press("Ctrl+N");
    // The new-file form is not run as a modal prompt; it is found as a child dialog and must be
    // visible.
    const auto *newFile = world.form.findChild<QDialog *>(QStringLiteral("NewFileForm"));
    ASSERT_NE(newFile, nullptr);
    EXPECT_TRUE(newFile->isVisible());
}

TEST_F(ShortcutKeys, CtrlCCopiesTheDrawnGraphAsShown)
{
    confirmCase();
    drawGraph();
    // Cleared first so an image left from earlier cannot pass the check.
    QGuiApplication::clipboard()->clear();
    press("Ctrl+C");
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // Both sides are converted to RGB32 so only the pixels are compared, not the storage format.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
              world.form.Picture1->image().convertToFormat(QImage::Format_RGB32));
}

TEST_F(ShortcutKeys, CtrlCCopiesThePictureShown)
{
    confirmCase();
    QImage picture(5, 4, QImage::Format_RGB32);
    picture.fill(QColor(128, 0, 128));
    showPicture(*world.form.Image2, picture, folder.path(QStringLiteral("p.bmp")));
    world.form.Image2->show();
    QGuiApplication::clipboard()->clear();
    press("Ctrl+C");
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), picture);
}

TEST_F(ShortcutKeys, TheTextPaneKeepsItsOwnCtrlC)
{
    confirmCase();
    ASSERT_TRUE(folder.write(QStringLiteral("Ind.dat"), "first line\nsecond line\n"));
    world.form.InputDataButton->click();
    ASSERT_TRUE(world.form.Text1->isVisible());
    world.form.Text1->setFocus();
    QTextCursor cursor = world.form.Text1->textCursor();
    // In "first line" position 6 is the "l" and 10 is the end of the word, so the selection is
    // exactly "line".
    cursor.setPosition(6);
    cursor.setPosition(10, QTextCursor::KeepAnchor);
    world.form.Text1->setTextCursor(cursor);
    // Preset text that a no-op Ctrl+C would leave in place, so the test fails unless the text pane
    // copies.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    press("Ctrl+C");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("line"));
    // No image on the clipboard shows the window's own copy command did not also run.
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

} // namespace
