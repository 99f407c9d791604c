/*
 * Helpers for the document tests, which drive the main window from World in a fresh scratch
 * folder. open and saveAs each queue an action on world.prompts.modalActions and then trigger a
 * menu item. The queued action casts the dialog it is handed to the expected form and works it
 * like a user would. openText, openPicture and saveAsNamed are ready-made actions built on these
 * two. The remaining helpers build expected visibility states, a sample picture and GIF bytes, and
 * a pixel-by-pixel picture comparison.
 */
#include "documenttest.h"

#include "filelists.h"
#include "openform.h"
#include "saveform.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

const std::initializer_list<const char *> legend = {
        "TextColor0",    "TextColor1",    "TextColor2",    "TextColor3",
        "TextColor4",    "TextColor5",    "LineNamLabel0", "LineNamLabel1",
        "LineNamLabel2", "LineNamLabel3", "LineNamLabel4", "LineNamLabel5"};

// The length is given explicitly because the data contains zero bytes, and a plain C string would
// end at the first of them.
const QByteArray gifBytes("GIF89a\x02\x00\x01\x00\x80\x00\x00\xff\x00\x00\x00\x00\xff"
                          ",\x00\x00\x00\x00\x02\x00\x01\x00\x00\x02\x02\x44\x0a\x00;",
                          35);

void DocumentTest::SetUp()
{
    ASSERT_TRUE(folder.isValid());
    world.form.OkButton_Click();
    // Empties the record of dialogs shown during setup, so each test's checks see only its own
    // dialogs.
    world.prompts.modalDialogs.clear();
}

QString DocumentTest::full(const QString &name) const
{
    // Joins with '/'. For example, "Ind.dat" in /tmp/x gives /tmp/x/Ind.dat.
    return QDir::currentPath() + QLatin1Char('/') + name;
}

void DocumentTest::write(const QString &name, const QByteArray &bytes) const
{
    ASSERT_TRUE(folder.write(name, bytes)) << name.toStdString();
}

QByteArray DocumentTest::read(const QString &name) const
{
    return folder.read(name);
}

void DocumentTest::open(const std::function<void(OpenForm &)> &action, QAction *item)
{
    // The action is queued before the item is triggered, so it is already waiting when the dialog
    // opens. If a dialog of another kind arrives, the test fails.
    world.prompts.modalActions.push_back([action](QDialog &dialog) {
        auto *form = qobject_cast<OpenForm *>(&dialog);
        ASSERT_NE(form, nullptr);
        action(*form);
    });
    // Without an item, the main window's Open item is used. A disabled item fails the test rather
    // than triggering nothing.
    QAction *opener = item ? item : world.form.OpenItem;
    ASSERT_TRUE(opener->isEnabled());
    opener->trigger();
}

void DocumentTest::openText(const QString &name)
{
    open([&name](OpenForm &form) {
        ASSERT_TRUE(form.File1->selectFile(name));
        // The first file-type option means text. openPicture picks the second option instead.
        form.FileTypeOption[0]->setChecked(true);
        form.OkButton->click();
    });
}

void DocumentTest::openPicture(const QString &name)
{
    open([&name](OpenForm &form) {
        ASSERT_TRUE(form.File1->selectFile(name));
        form.FileTypeOption[1]->setChecked(true);
        form.OkButton->click();
    });
}

void DocumentTest::saveAs(const std::function<void(SaveForm &)> &action)
{
    world.prompts.modalActions.push_back([action](QDialog &dialog) {
        auto *form = qobject_cast<SaveForm *>(&dialog);
        ASSERT_NE(form, nullptr);
        action(*form);
    });
    ASSERT_TRUE(world.form.SaveAsItem->isEnabled());
    world.form.SaveAsItem->trigger();
}

void DocumentTest::saveAsNamed(const QString &name)
{
    saveAs([&name](SaveForm &form) {
        form.FileNameText->setText(name);
        form.OkButton->click();
    });
}

std::vector<RecordedMessage> DocumentTest::takeMessages()
{
    std::vector<RecordedMessage> messages;
    // The swap leaves the world's list empty, so the next call returns only messages recorded
    // since this one.
    messages.swap(world.prompts.messages);
    return messages;
}

Visibility::Expected expectChanges(std::initializer_list<Change> changes)
{
    Visibility::Expected expected;
    // Every element of every change is set to that change's cell, in the order the changes are
    // given.
    for (const Change &change : changes) {
        for (const char *element : change.elements)
            expected.set(QString::fromLatin1(element), change.cell);
    }
    return expected;
}

QImage samplePicture()
{
    // A 12x9 teal picture with one yellow pixel at (3, 4), away from the centre. A flipped or
    // shifted copy would therefore not match it.
    QImage image(12, 9, QImage::Format_RGB32);
    image.fill(QColor(0, 128, 128));
    image.setPixelColor(3, 4, QColor(255, 255, 0));
    return image;
}

::testing::AssertionResult samePixels(const QImage &expected, const QImage &actual)
{
    // Both pictures are converted to RGB32, so pictures stored in different formats are compared
    // by colour alone.
    const QImage a = expected.convertToFormat(QImage::Format_RGB32);
    const QImage b = actual.convertToFormat(QImage::Format_RGB32);
    // Sizes are compared first, because the pixel loop reads b at every coordinate of a.
    if (a.size() != b.size()) {
        return ::testing::AssertionFailure()
                << "size " << b.width() << "x" << b.height() << " instead of " << a.width() << "x"
                << a.height();
    }
    // Scans row by row, so the difference reported is the topmost one and, within that row, the
    // leftmost. For example, if only (3, 4) of samplePicture differs, the message reads "pixel (3,
    // 4) is ... instead of #ffff00".
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return ::testing::AssertionFailure()
                        << "pixel (" << x << ", " << y << ") is "
                        << b.pixelColor(x, y).name().toStdString() << " instead of "
                        << a.pixelColor(x, y).name().toStdString();
            }
        }
    }
    return ::testing::AssertionSuccess();
}
