/*
 * Tests printCommand, which prints the document in force: a bold black header with the file name
 * and a given stamp, then the text pane, the graph surface or the picture, whichever is asked
 * first and has content. PrintCommandTest runs it against a World whose printer records each
 * operation as a string and each image in a list, with a fixed stamp. RealPrintTest uses a
 * QtPrinter that finds no printer, so the job becomes a PDF in a scratch folder; that PDF is then
 * read back as text, as a font list and as a rendered page. The checks cover refusals for an
 * unnamed document or nothing shown, the order in which panes are asked, and the message for each
 * job outcome.
 */
#include "drawcommands.h"
#include "pdftools.h"
#include "printcommand.h"
#include "printers.h"
#include "qtprinter.h"
#include "scratchfolder.h"
#include "textappearance.h"
#include "world.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

// A fixed stamp, so the header line can be compared exactly.
const QDateTime stamp(QDate(2026, 12, 12), QTime(15, 4, 5));

// Given for a document without a usable name.
const RecordedMessage saveFirst {QStringLiteral("Please save this file first"),
                                 QStringLiteral("Print file"), MessageIcon::Exclamation};
// Given when no pane has anything to print.
const RecordedMessage nothingToPrint {QStringLiteral("Nothing to be Printed!"),
                                      QStringLiteral("Print..."), MessageIcon::Exclamation};

// The printer operations of the header of a document of that name, in that font.
QStringList header(const QString &name, const QString &font)
{
    // Thirteen operations: black, bold, not italic, the given font at size 10, two empty lines,
    // currentX 480, and the name line with thirteen spaces before the date, two before the time.
    // Four empty lines follow.
    return {QStringLiteral("textColor #000000"),
            QStringLiteral("bold true"),
            QStringLiteral("italic false"),
            QStringLiteral("fontName ") + font,
            QStringLiteral("fontSize 10"),
            QStringLiteral("line "),
            QStringLiteral("line "),
            QStringLiteral("currentX 480"),
            QStringLiteral("line ") + name + QStringLiteral("             2026-12-12  15:04:05"),
            QStringLiteral("line "),
            QStringLiteral("line "),
            QStringLiteral("line "),
            QStringLiteral("line ")};
}

// A graph file of two lines, as the solver writes them.
const QByteArray twoLines
        = "G\n2, 0, 1, 0\n\"Bidder 1\"\n2\n0 0\n2 1\n\"Bidder 2\"\n2\n0 1\n2 0\nEND\n";

class PrintCommandTest : public testing::Test
{
protected:
    // Each test starts from a named document with the print item enabled, so a trigger reaches the
    // command.
    void SetUp() override
    {
        world.session.CurrentFileName = QStringLiteral("Ind.dat");
        world.form.PrintItem->setEnabled(true); // as every view of a document leaves it
    }

    // Prints with the fixed stamp rather than the clock.
    void print() { printCommand(world.form, world.session, world.platform, stamp); }

    void showText(const QByteArray &bytes)
    {
        // The pane holds these bytes and is shown, which is what the command looks for first.
        world.form.Text1->setFileBytes(bytes);
        world.form.Text1->show();
    }

    // Something drawn on the graph surface, which is shown.
    void showGraph()
    {
        // Background and one drawn line, so the surface holds a graph. RealPrintTest later looks
        // for this colour on the page.
        world.form.Picture1->setBackgroundColor(QColor(0, 128, 128));
        world.form.Picture1->line(0, 0, 1, 1, Qt::black);
        world.form.Picture1->show();
    }

    World world;
};

// ---- Which document, and what goes to the printer -----------------------------------------

struct UnnamedCase
{
    const char *name;
    const char *fileName;
};

void PrintTo(const UnnamedCase &row, std::ostream *out)
{
    *out << row.name;
}

class UnnamedDocument : public PrintCommandTest, public testing::WithParamInterface<UnnamedCase>
{
};

TEST_P(UnnamedDocument, IsNotPrinted)
{
    // Empty and "Untitled" are both treated as unnamed.
    world.session.CurrentFileName = QString::fromLatin1(GetParam().fileName);
    showText("some text\n");

    // Triggered through the menu item, so the check also covers the item's wiring to the command.
    world.form.PrintItem->trigger();

    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {saveFirst});
    // On failure the recorded operations are shown, joined by '|'.
    EXPECT_TRUE(world.printer.operations.isEmpty())
            << world.printer.operations.join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Names, UnnamedDocument,
                         testing::Values(UnnamedCase {"Empty", ""},
                                         UnnamedCase {"Untitled", "Untitled"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(PrintCommandTest, TextInThePanesFontUnderABoldBlackHeader)
{
    showText("first line\r\nsecond line\r\n");
    // The answer to the size prompt that SizeItem_Click asks.
    world.prompts.inputAnswers = {QStringLiteral("20")};
    world.form.SizeItem_Click();
    world.form.FontCourierItem_Click();
    world.form.StyleItalicItem_Click();
    world.form.StyleBoldItem_Click();
    // Sets the text colour index and applies it to the pane. The body must print in #ff0000, while
    // the header stays #000000.
    world.text.TextForeColorIndex = 12;
    applyTextColors(*world.form.Text1, world.text);

    print();

    // The header takes the pane's font family but stays bold, upright and size 10. The body then
    // takes the pane's family, bold, italic, size 20 and colour, before its lines and the end of
    // the job.
    const QStringList expected = header(QStringLiteral("Ind.dat"), QStringLiteral("Courier New"))
            + QStringList {QStringLiteral("fontName Courier New"), QStringLiteral("bold true"),
                           QStringLiteral("italic true"), QStringLiteral("fontSize 20"),
                           QStringLiteral("textColor #ff0000"),
                           QStringLiteral("line first line\nsecond line\n"),
                           QStringLiteral("endJob Ind.dat")};
    EXPECT_EQ(world.printer.operations, expected);
    EXPECT_TRUE(world.prompts.messages.empty());
}

// A refused size leaves TextFontSize at the refused value; what is printed is what the pane
// shows.
TEST_F(PrintCommandTest, TextTakesTheSizeThePaneShows)
{
    showText("text\n");
    // A negative size, which the pane refuses while TextFontSize still records it.
    world.prompts.inputAnswers = {QStringLiteral("-5")};
    world.form.SizeItem_Click();
    ASSERT_EQ(world.text.TextFontSize, -5);

    print();

    // The pane keeps its size of 12, and that is what is printed.
    EXPECT_TRUE(world.printer.operations.contains(QStringLiteral("fontSize 12")));
    EXPECT_FALSE(world.printer.operations.contains(QStringLiteral("fontSize -5")));
}

// A long text is held several lines to a block of the pane; it is printed whole.
TEST_F(PrintCommandTest, LongTextIsPrintedWhole)
{
    QByteArray bytes;
    QString expected;
    // 40000 lines, enough that the pane holds several lines in one block.
    for (int i = 1; i <= 40000; ++i) {
        bytes += "line " + QByteArray::number(i) + "\r\n";
        expected += QStringLiteral("line %1\n").arg(i);
    }
    showText(bytes);
    // Confirms that the pane has joined lines, which is the case being tested.
    ASSERT_TRUE(world.form.Text1->linesJoined());

    print();

    ASSERT_GE(world.printer.operations.size(), 2);
    // The next-to-last operation is the whole text as one line, with CR LF turned into LF; the
    // last is endJob.
    EXPECT_EQ(world.printer.operations[world.printer.operations.size() - 2],
              QStringLiteral("line ") + expected);
}

TEST_F(PrintCommandTest, GraphAtItsPlaceInItsOnScreenSize)
{
    showGraph();
    world.session.CurrentFileName = QStringLiteral("Density.bmp");
    // Arial is asked for, and the header follows that font.
    world.form.FontArialItem_Click();

    print();

    // The graph surface of a 9600 by 7200 twip screen: 473 by 321 pixels.
    const QStringList expected = header(QStringLiteral("Density.bmp"), QStringLiteral("Arial"))
            + QStringList {QStringLiteral("image 2000 2000 7095 4815"),
                           QStringLiteral("endJob Density.bmp")};
    EXPECT_EQ(world.printer.operations, expected);
    ASSERT_EQ(world.printer.images.size(), 1u);
    EXPECT_EQ(world.printer.images[0], world.form.Picture1->image());
    EXPECT_TRUE(world.prompts.messages.empty());
}

TEST_F(PrintCommandTest, PictureAtItsPlaceInItsOnScreenSize)
{
    // 40 by 30 pixels at 15 twips a pixel gives the expected 600 by 450 twips.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    world.form.Image2->setPixmap(QPixmap::fromImage(picture));
    world.form.Image2->show();
    world.session.CurrentFileName = QStringLiteral("/pictures/flower.bmp");

    print();

    // With no font chosen, the header uses Times New Roman.
    const QStringList expected
            = header(QStringLiteral("/pictures/flower.bmp"), QStringLiteral("Times New Roman"))
            + QStringList {QStringLiteral("image 2000 2000 600 450"),
                           QStringLiteral("endJob /pictures/flower.bmp")};
    EXPECT_EQ(world.printer.operations, expected);
    ASSERT_EQ(world.printer.images.size(), 1u);
    EXPECT_EQ(world.printer.images[0], picture);
}

// The panes are asked in the order text, graph, picture.
TEST_F(PrintCommandTest, TextPaneComesBeforeTheGraph)
{
    // All three panes have content. Only the text is printed, and no image reaches the printer.
    showGraph();
    showText("the text\n");
    world.form.Image2->setPixmap(QPixmap(10, 10));
    world.form.Image2->show();

    print();

    EXPECT_TRUE(world.printer.operations.contains(QStringLiteral("line the text\n")));
    EXPECT_TRUE(world.printer.images.empty());
}

struct NothingCase
{
    const char *name;
    // Sets up what the world shows before printing.
    void (*show)(World &);
};

void PrintTo(const NothingCase &row, std::ostream *out)
{
    *out << row.name;
}

class NothingShown : public PrintCommandTest, public testing::WithParamInterface<NothingCase>
{
};

TEST_P(NothingShown, IsNotPrinted)
{
    // Each case shows its panes; print then finds nothing it can print.
    GetParam().show(world);

    print();

    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {nothingToPrint});
    EXPECT_TRUE(world.printer.operations.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
        Views, NothingShown,
        testing::Values(
                NothingCase {"NoPaneShown", [](World &) {}},
                // A failed draw leaves the graph surface shown and empty.
                NothingCase {"GraphSurfaceWithoutGraph",
                             [](World &w) {
                                 w.form.Picture1->clear();
                                 w.form.Picture1->show();
                             }},
                NothingCase {"ImageViewWithoutPicture", [](World &w) { w.form.Image2->show(); }},
                // The graph surface is asked before the image view, also when it is empty.
                NothingCase {"EmptyGraphSurfaceOverAPicture",
                             [](World &w) {
                                 w.form.Picture1->show();
                                 w.form.Image2->setPixmap(QPixmap(10, 10));
                                 w.form.Image2->show();
                             }}),
        [](const auto &info) { return std::string(info.param.name); });

// ---- How the job ended --------------------------------------------------------------------

struct OutcomeCase
{
    const char *name;
    // What the recording printer reports at the end of the job.
    PrintOutcome outcome;
    // The messages expected for that outcome; empty when the job printed.
    std::vector<RecordedMessage> messages;
};

void PrintTo(const OutcomeCase &row, std::ostream *out)
{
    *out << row.name;
}

class JobOutcome : public PrintCommandTest, public testing::WithParamInterface<OutcomeCase>
{
};

TEST_P(JobOutcome, IsToldInAMessage)
{
    world.printer.outcome = GetParam().outcome;
    showText("text\n");

    print();

    EXPECT_EQ(world.prompts.messages, GetParam().messages);
}

// A failed print names the printer. A PDF written instead names the file with no icon, and a
// failed PDF write has the exclamation icon.
INSTANTIATE_TEST_SUITE_P(
        Outcomes, JobOutcome,
        testing::Values(
                OutcomeCase {"Printed", {PrintOutcome::Status::Printed, "Office"}, {}},
                OutcomeCase {"PrinterFailed",
                             {PrintOutcome::Status::PrintFailed, "Office"},
                             {{"Failure to print on the printer Office", "Print...",
                               MessageIcon::Exclamation}}},
                OutcomeCase {"WrittenAsPdf",
                             {PrintOutcome::Status::SavedAsPdf, "/work/Ind.dat.pdf"},
                             {{"No printer is installed. Printed to the file /work/Ind.dat.pdf",
                               "Print...", MessageIcon::None}}},
                OutcomeCase {"PdfFailed",
                             {PrintOutcome::Status::PdfFailed, "/work/Ind.dat.pdf"},
                             {{"No printer is installed. Failure to write the file "
                               "/work/Ind.dat.pdf",
                               "Print...", MessageIcon::Exclamation}}}),
        [](const auto &info) { return std::string(info.param.name); });

// The menu item prints with the time of the click.
TEST_F(PrintCommandTest, MenuItemStampsTheCurrentDateAndTime)
{
    showText("text\n");
    // `before` and `after` bracket the click, so the printed time must lie between them.
    const QDateTime before = QDateTime::currentDateTime();

    world.form.PrintItem->trigger();

    const QDateTime after = QDateTime::currentDateTime();
    // The name line is the ninth header operation, at index 8.
    ASSERT_GE(world.printer.operations.size(), 9);
    // Thirteen spaces between the name and the date, then two between date and time.
    const QRegularExpression line(QStringLiteral(
            "^line Ind\\.dat {13}(\\d{4}-\\d\\d-\\d\\d) {2}(\\d\\d:\\d\\d:\\d\\d)$"));
    const QRegularExpressionMatch match = line.match(world.printer.operations[8]);
    ASSERT_TRUE(match.hasMatch()) << world.printer.operations[8].toStdString();
    const QDateTime printed(QDate::fromString(match.captured(1), Qt::ISODate),
                            QTime::fromString(match.captured(2), QStringLiteral("HH:mm:ss")));
    // The printed time has whole seconds only, so `before` is cut down to its second.
    EXPECT_GE(printed, before.addMSecs(-before.time().msec()));
    EXPECT_LE(printed, after);
}

// ---- Through the real printing engine -----------------------------------------------------

// The main window with the real printer, which finds no printer installed and so writes PDF
// files, in a current folder of its own.
class RealPrintTest : public testing::Test
{
protected:
    // Every test needs the scratch folder, which serves as the current folder the PDFs are written
    // to.
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void print() { printCommand(world.form, world.session, platform, stamp); }

    ScratchFolder folder;
    World world;
    // The printer lookup returns an empty QPrinterInfo, so no printer is found and the PDF path is
    // taken.
    QtPrinter printer {[] { return QPrinterInfo(); }};
    // The world's own parts, with this printer in place of the recording one.
    Platform platform {world.prompts, world.screen, world.programEnd, world.programStarter,
                       printer};
};

TEST_F(RealPrintTest, TextComesOutUnderItsHeader)
{
    world.session.CurrentFileName = QStringLiteral("Report.txt");
    world.form.Text1->setFileBytes("Bids of the first round\r\n\r\n\tBidder 1\t0.25\r\n");
    world.form.Text1->show();
    world.form.FontCourierItem_Click();
    world.form.StyleBoldItalicItem_Click();
    world.text.TextForeColorIndex = 12;
    applyTextColors(*world.form.Text1, world.text);

    print();

    // The PDF is named after the document with ".pdf" added, in the scratch folder.
    const QString pdf = folder.path(QStringLiteral("Report.txt.pdf"));
    const RecordedMessage told {QStringLiteral("No printer is installed. Printed to the file ")
                                        + pdf,
                                QStringLiteral("Print..."), MessageIcon::None};
    EXPECT_EQ(world.prompts.messages, std::vector<RecordedMessage> {told});
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = pdfText(pdf);
    // The header's line, empty lines, and the text with its empty line and its tabs.
    const QRegularExpression layout(QStringLiteral(
            "^\\n* *Report\\.txt +2026-12-12 +15:04:05 *\\n(\\n)+"
            "Bids of the first round *\\n\\n +Bidder 1 +0\\.25 *\\n"));
    EXPECT_TRUE(layout.match(text).hasMatch()) << text.toStdString();
    // The header is bold, the text bold italic, both in the metric twin of Courier New.
    const QString fonts = pdfFonts(pdf);
    // The trailing space stops the bold name from matching within the bold-italic one.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationMono-Bold "))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationMono-BoldItalic")))
            << fonts.toStdString();

    // The header is black and lies within the first inch of the paper; the text is red.
    const QImage page = pdfPageImage(pdf, 1, 72);
    ASSERT_FALSE(page.isNull());
    int black = 0, redInHeader = 0, red = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor color = page.pixelColor(x, y);
            // Wide thresholds allow for anti-aliasing at glyph edges.
            const bool isRed = color.red() > 200 && color.green() < 80 && color.blue() < 80;
            const bool isBlack = color.red() < 80 && color.green() < 80 && color.blue() < 80;
            if (y < 72) {
                black += isBlack;
                redInHeader += isRed;
            } else {
                red += isRed;
            }
        }
    }
    // The header gives black dots in the first inch and no red; the body gives red dots below it.
    EXPECT_GT(black, 20);
    EXPECT_EQ(redInHeader, 0);
    EXPECT_GT(red, 20);
}

TEST_F(RealPrintTest, LongTextRunsOntoFurtherPages)
{
    world.session.CurrentFileName = QStringLiteral("Ind.out");
    QByteArray bytes;
    // 150 short rows, then one wide line of 120 words, then a last row.
    for (int i = 1; i <= 150; ++i)
        bytes += "row " + QByteArray::number(i) + "\n";
    // One line far wider than the paper, broken between its words.
    for (int i = 1; i <= 120; ++i)
        bytes += "w" + QByteArray::number(i) + " ";
    bytes += "\nlast row\n";
    world.form.Text1->setFileBytes(bytes);
    world.form.Text1->show();

    print();

    const QString text = pdfText(folder.path(QStringLiteral("Ind.out.pdf")));
    // Pages are separated by form feeds in the extracted text.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    EXPECT_GE(pages.size(), 3);
    // The wide line is compared word by word, so the place where it breaks does not matter.
    QStringList words = text.simplified().split(u' ');
    for (int i = 1; i <= 150; ++i)
        EXPECT_TRUE(text.contains(QStringLiteral("row %1\n").arg(i))) << i;
    for (int i = 1; i <= 120; ++i)
        EXPECT_TRUE(words.contains(QStringLiteral("w%1").arg(i))) << i;
    // The last row lands on the last page, after the wide line.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("last row")));
}

TEST_F(RealPrintTest, GraphComesOutAtItsPlaceInItsOnScreenSize)
{
    // A graph file of two lines, used to draw on the surface.
    ASSERT_TRUE(folder.write(QStringLiteral("Density.dat"), twoLines));
    world.form.OkButton_Click();
    world.session.DensityGraphFile = QStringLiteral("Density.dat");
    // Drawing switches the document in force to "Density.bmp".
    drawGraphCommand(world.session.DensityGraphFile, world.form, world.session, world.graph,
                     world.prompts);
    ASSERT_EQ(world.session.CurrentFileName, QStringLiteral("Density.bmp"));
    // Drawing's own messages are cleared before printing.
    world.prompts.messages.clear();

    print();

    const QString pdf = folder.path(QStringLiteral("Density.bmp.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pdf));
    EXPECT_TRUE(pdfText(pdf).contains(
            QRegularExpression(QStringLiteral("Density\\.bmp\\s+2026-12-12\\s+15:04:05"))));

    // At 144 dots an inch a dot is 10 twips: the graph's corner lies at the margin plus 2000
    // twips, its size is 7095 by 4815 twips.
    const QImage page = pdfPageImage(pdf, 1, 144);
    ASSERT_FALSE(page.isNull());
    // The left edge is the margin plus 2000 twips, at 10 twips a dot.
    const int left = int((QtPrinter::PdfMarginTwips + 2000) / 10);
    const int top = left;
    // 7095 twips is 709.5 dots, cut to 709; 4815 is 481.5, cut to 481.
    const int right = left + 709;
    const int bottom = top + 481;
    const QColor cyan(0, 128, 128);
    // Allows 24 either way on each channel, for the colour drift from rendering.
    auto near = [&page](int x, int y, const QColor &color) {
        const QColor seen = page.pixelColor(x, y);
        return qAbs(seen.red() - color.red()) < 24 && qAbs(seen.green() - color.green()) < 24
                && qAbs(seen.blue() - color.blue()) < 24;
    };
    // Two dots inside the corners the colour is teal; three dots outside, on every side, the page
    // is white.
    EXPECT_TRUE(near(left + 2, top + 2, cyan));
    EXPECT_TRUE(near(right - 2, bottom - 2, cyan));
    EXPECT_TRUE(near(left - 3, top - 3, Qt::white));
    EXPECT_TRUE(near(right + 3, bottom + 3, Qt::white));
    EXPECT_TRUE(near(right + 3, top + 2, Qt::white));
    EXPECT_TRUE(near(left + 2, bottom + 3, Qt::white));
}

} // namespace
