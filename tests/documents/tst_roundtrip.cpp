/*
 * Round-trip tests that take a document through the program's save and open paths and compare what
 * comes back against what went in. Each test drives the main form held by the DocumentTest
 * fixture's world through its menu items, buttons and dialogs. It then checks the bytes on disk,
 * the pane's text or pixels, the name in force in the session and the prompts recorded. A second
 * fixture copies the sample folder's templates into the working folder, so the text a new file
 * starts with can be read as numbers and passed to the graph reader and the input checker.
 */
#include "checkinputdata.h"
#include "document.h"
#include "documenttest.h"
#include "filelists.h"
#include "newfileform.h"
#include "openform.h"
#include "readgraphfile.h"
#include "saveform.h"
#include "testconfig.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class RoundTrip : public DocumentTest
{
};

// Bits a pixel of a Windows bitmap, from its header.
int bitsPerPixel(const QByteArray &file)
{
    // A file under 30 bytes cannot hold the two bytes at offsets 28 and 29, and one not starting
    // with "BM" is not read as a bitmap; both give -1, which no expected depth matches.
    if (file.size() < 30 || !file.startsWith("BM"))
        return -1;
    // Little-endian 16-bit value: bytes 0x18 then 0x00 give 24.
    return uchar(file[28]) | (uchar(file[29]) << 8);
}

TEST_F(RoundTrip, ATextSavedAndOpenedAgainComesBackByteForByte)
{
    // CRLF line ends, a tab, a blank line, no final line end and two bytes above 0x7F; each must
    // survive the save unchanged.
    const QByteArray bytes("Values\r\n1,\t2 \xe9\x84\r\n\r\nno end");
    write("source.txt", bytes);
    openText(QStringLiteral("source.txt"));
    saveAsNamed(QStringLiteral("copy.txt"));
    EXPECT_EQ(read(QStringLiteral("copy.txt")), bytes);

    openText(QStringLiteral("copy.txt"));
    EXPECT_TRUE(world.prompts.messages.empty());
    // The pane keeps the bytes it read apart from the text it shows, which has LF line ends and
    // the two high bytes as letters.
    EXPECT_EQ(world.form.Text1->fileBytes(), bytes);
    EXPECT_EQ(world.session.CurrentFileName, full(QStringLiteral("copy.txt")));
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral(u"Values\n1,\t2 é„\n\nno end"));
}

TEST_F(RoundTrip, ATypedTextSavedAndOpenedAgainComesBackAsTyped)
{
    // A new file is made through the New File dialog so the pane starts empty under the name
    // typed.
    world.form.NewTextFileItem->trigger();
    auto *form = world.form.findChild<NewFileForm *>();
    ASSERT_NE(form, nullptr);
    form->FileNameBox->setText(QStringLiteral("typed.txt"));
    form->OkButton->click();
    world.form.Text1->setFocus();
    QTest::keyClicks(world.form.Text1, QStringLiteral("first line"));
    QTest::keyClick(world.form.Text1, Qt::Key_Return);
    // Letters that no key of the test's keyboard has, as an input method types them.
    for (const QChar letter : QStringLiteral(u"Größe „quoted“")) {
        // A key event with no key code but with text, so the pane inserts the letter the way an
        // input method delivers it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(letter));
        QCoreApplication::sendEvent(world.form.Text1, &press);
    }
    world.form.Saveitem->trigger();
    // Typed text is saved as UTF-8 with LF, and nothing is added after the last letter.
    const QByteArray expected = QStringLiteral(u"first line\nGröße „quoted“").toUtf8();
    EXPECT_EQ(read(QStringLiteral("typed.txt")), expected);
    EXPECT_EQ(QFileInfo(QStringLiteral("typed.txt")).size(), expected.size());

    openText(QStringLiteral("typed.txt"));
    EXPECT_EQ(world.form.Text1->toPlainText(), QStringLiteral(u"first line\nGröße „quoted“"));
    EXPECT_TRUE(world.prompts.messages.empty());
}

TEST_F(RoundTrip, AGraphSavedAsABitmapLoadsBackWithTheDrawnPixels)
{
    write("Density.dat", "G\n2.5, 0, 1.2, 0\n\"Density\"\n3\n0 0\n1.0 0.8\n2.0 0.3\nEND\n");
    // Enabled by hand; the test clicks it without first going through whatever would normally
    // enable it.
    world.form.DistributionButton->setEnabled(true);
    world.form.DistributionButton->click();
    ASSERT_TRUE(world.prompts.messages.empty());
    ASSERT_TRUE(world.form.Picture1->hasGraph());
    const QImage drawn = world.form.Picture1->image();
    world.form.SaveGraphButton->click();
    ASSERT_TRUE(world.prompts.messages.empty());
    // The bitmap written for the graph is read back as a 24-bit bitmap.
    EXPECT_EQ(bitsPerPixel(read(QStringLiteral("Density.bmp"))), 24);

    openPicture(QStringLiteral("Density.bmp"));
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(documentInForce(world.form), DocumentKind::Picture);
    // The picture opened from the saved bitmap must have exactly the pixels that were drawn.
    EXPECT_TRUE(samePixels(drawn, picture(*world.form.Image2)));
}

TEST_F(RoundTrip, AJpegSavedUnderANewNameIsABitmapThatOpensAgain)
{
    QImage photo(40, 30, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y) {
        for (int x = 0; x < photo.width(); ++x)
            photo.setPixelColor(x, y, QColor(x * 6, y * 8, 100));
    }
    ASSERT_TRUE(photo.save(QStringLiteral("photo.jpg"), "JPG", 90));
    open([](OpenForm &form) {
        ASSERT_TRUE(form.File1->selectFile(QStringLiteral("photo.jpg")));
        // The picture option is already chosen when a .jpg file is selected; the test only
        // confirms it.
        EXPECT_TRUE(form.FileTypeOption[1]->isChecked());
        form.OkButton->click();
    });
    ASSERT_TRUE(world.prompts.messages.empty());
    const QImage shown = picture(*world.form.Image2);

    // A name with a blank in it, to check that Save As takes it whole.
    saveAsNamed(QStringLiteral("photo copy.bmp"));
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_EQ(world.session.CurrentFileName, full(QStringLiteral("photo copy.bmp")));
    EXPECT_EQ(world.form.windowTitle(),
              QStringLiteral("Lotmara    ") + full(QStringLiteral("photo copy.bmp")));
    EXPECT_EQ(bitsPerPixel(read(QStringLiteral("photo copy.bmp"))), 24);
    // Save As writes only the new file; photo.jpg keeps its own bytes.
    EXPECT_TRUE(read(QStringLiteral("photo.jpg")).startsWith("\xff\xd8"));

    // The picture goes by its new name now: Save writes there.
    world.form.Saveitem->trigger();
    EXPECT_TRUE(world.prompts.messages.empty());

    open([](OpenForm &form) {
        ASSERT_TRUE(form.File1->selectFile(QStringLiteral("photo copy.bmp")));
        EXPECT_TRUE(form.FileTypeOption[1]->isChecked());
        form.OkButton->click();
    });
    EXPECT_TRUE(world.prompts.messages.empty());
    // The reopened bitmap is compared with the picture first shown, not with the photo, since JPEG
    // coding alters pixels.
    EXPECT_TRUE(samePixels(shown, picture(*world.form.Image2)));
}

// The sample working folder holds a template of each kind, in the formats the program and
// the solver read.
class SampleTemplates : public DocumentTest
{
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        // The sample folder is found relative to the test data folder; a failed copy aborts the
        // set-up and names the file.
        const QDir sample(QDir::cleanPath(QStringLiteral(LOTMARA_TEST_DATA_DIR "/../../sample")));
        for (const char *name : {"indt.wiz", "denf.wiz", "ruvu.wiz", "afildenf.wiz", "Graph.wiz"}) {
            const QString file = QString::fromLatin1(name);
            ASSERT_TRUE(QFile::copy(sample.filePath(file), file)) << name;
        }
    }

    // The text a style's template puts into the pane.
    QByteArray startFrom(int style)
    {
        // The style picks the template; the dialog is answered with a fixed name, so each call
        // starts a fresh "new.dat".
        world.form.showNewFileForm(style);
        auto *form = world.form.findChild<NewFileForm *>();
        form->FileNameBox->setText(QStringLiteral("new.dat"));
        form->OkButton->click();
        EXPECT_TRUE(world.prompts.messages.empty()) << style;
        // Flushes deferred deletions so a dialog closed by this call is gone before the next
        // call's findChild looks for a NewFileForm.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return world.form.Text1->fileBytes();
    }

    // The numbers of a free-format data file.
    static QList<double> numbers(const QByteArray &bytes)
    {
        QList<double> values;
        // Blanks are collapsed and commas turned into blanks, so "1, 2" becomes "1  2" and splits
        // into "1", "" and "2"; the empty field is skipped below.
        for (const QByteArray &field : bytes.simplified().replace(',', ' ').split(' ')) {
            if (field.isEmpty())
                continue;
            bool ok = false;
            // Every field must parse as a number; one that does not fails the test and is printed,
            // and 0 is appended in its place.
            values.append(field.toDouble(&ok));
            EXPECT_TRUE(ok) << field.toStdString();
        }
        return values;
    }
};

TEST_F(SampleTemplates, TheGraphTemplateIsAGraphDataFile)
{
    ASSERT_FALSE(startFrom(NewFileForm::GraphDataStyle).isEmpty());
    world.form.Saveitem->trigger();
    // The saved template is read by the same reader the graph view uses; a zero error and at least
    // one named line with points mean it is valid graph data.
    ReadGraphFile(QStringLiteral("new.dat"), world.graph, world.prompts);
    EXPECT_EQ(world.graph.GraphError, 0);
    EXPECT_TRUE(world.prompts.messages.empty());
    EXPECT_GT(world.graph.PointCount[1], 0);
    EXPECT_FALSE(world.graph.LineName[1].isEmpty());
}

TEST_F(SampleTemplates, TheInputDataTemplatesPassTheChecker)
{
    // Styles 1 and 3 are the two input-data templates; each must give 45 numbers and be judged
    // fine by the checker.
    for (const int style : {1, 3}) {
        const QList<double> values = numbers(startFrom(style));
        EXPECT_EQ(values.size(), 45) << style;
        world.form.Saveitem->trigger();
        CheckInputData(QStringLiteral("new.dat"), world.session, world.prompts);
        EXPECT_EQ(world.session.DataError, 0) << style;
        EXPECT_EQ(takeMessages(),
                  (std::vector<RecordedMessage> {{"Everything seems fine!", "Lotmara"}}))
                << style;
    }
}

// A density file holds, for each group with bidders, a count of at least two and as many
// pairs of a value and a density, the values increasing.
TEST_F(SampleTemplates, TheDensityTemplatesMatchTheGroupsOfTheInputTemplates)
{
    for (const auto &[inputStyle, densityStyle] : {std::pair {1, 2}, std::pair {3, 4}}) {
        const QList<double> input = numbers(startFrom(inputStyle));
        ASSERT_EQ(input.size(), 45);
        int groups = 0;
        // The sixth number of each of the first six six-number blocks (indices 5, 11, ..., 35)
        // counts a group as having bidders when it is above zero.
        for (int group = 0; group < 6; ++group)
            groups += input[group * 6 + 5] > 0 ? 1 : 0;

        const QList<double> density = numbers(startFrom(densityStyle));
        qsizetype at = 0;
        for (int group = 0; group < groups; ++group) {
            ASSERT_LT(at, density.size());
            // Each group's block starts with its point count, then holds count pairs; the first
            // value of each pair must rise, so with count 3 the values at at, at+2 and at+4 are
            // compared.
            const int count = int(density[at++]);
            EXPECT_GE(count, 2);
            ASSERT_LE(at + 2 * count, density.size());
            for (int point = 1; point < count; ++point)
                EXPECT_LT(density[at + 2 * (point - 1)], density[at + 2 * point]);
            at += 2 * count;
        }
        // Every number must be used by the groups: no more and no fewer blocks than groups.
        EXPECT_EQ(at, density.size()) << densityStyle;
    }
}

} // namespace
