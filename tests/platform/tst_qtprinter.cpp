#include "pdftools.h"
#include "printers.h"
#include "qtprinter.h"
#include "scratchfolder.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr double MarginPoints = QtPrinter::PdfMarginTwips / 20;

// The printer of a machine without printers, in a current folder of its own.
class QtPrinterTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    PrintOutcome savedAs(const QString &file) const
    {
        return {PrintOutcome::Status::SavedAsPdf, folder.path(file)};
    }

    static const PdfWord *find(const std::vector<PdfWord> &words, const QString &text)
    {
        for (const PdfWord &word : words) {
            if (word.text == text)
                return &word;
        }
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return nullptr;
    }

    ScratchFolder folder;
    QtPrinter printer {[] { return QPrinterInfo(); }};
};

struct PdfNameCase
{
    const char *name;
    const char *document;
    const char *pdf; // in the current folder
};

void PrintTo(const PdfNameCase &row, std::ostream *out)
{
    *out << row.name;
}

class PdfName : public QtPrinterTest, public testing::WithParamInterface<PdfNameCase>
{
};

TEST_P(PdfName, IsTheDocumentsNameWithPdfAppended)
{
    const PdfNameCase &row = GetParam();
    EXPECT_EQ(QtPrinter::pdfFilePath(QString::fromLatin1(row.document)),
              folder.path(QString::fromLatin1(row.pdf)));
}

INSTANTIATE_TEST_SUITE_P(
        Documents, PdfName,
        testing::Values(PdfNameCase {"BareName", "Ind.dat", "Ind.dat.pdf"},
                        PdfNameCase {"OtherFolder", "/home/user/graphs/Density.bmp",
                                     "Density.bmp.pdf"},
                        PdfNameCase {"PdfDocument", "report.pdf", "report.pdf.pdf"},
                        PdfNameCase {"NoFileName", "", "Lotmara.pdf"}),
        [](const auto &info) { return std::string(info.param.name); });

TEST_F(QtPrinterTest, DocumentNamedLikeItsPdfIsNotWrittenOver)
{
    ASSERT_TRUE(folder.write(QStringLiteral("report.pdf"), "the document itself"));
    printer.printLine(QStringLiteral("printed"));

    EXPECT_EQ(printer.endJob(QStringLiteral("report.pdf")),
              savedAs(QStringLiteral("report.pdf.pdf")));
    EXPECT_EQ(folder.read(QStringLiteral("report.pdf")), QByteArray("the document itself"));
    EXPECT_TRUE(pdfText(folder.path(QStringLiteral("report.pdf.pdf"))).contains(u"printed"));
}

// A folder in the way of the PDF: the job fails, and nothing is left behind.
TEST_F(QtPrinterTest, UnwritablePdfFails)
{
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Ind.dat.pdf")));
    printer.printLine(QStringLiteral("text"));

    const PrintOutcome outcome = printer.endJob(QStringLiteral("Ind.dat"));

    EXPECT_EQ(outcome, (PrintOutcome {PrintOutcome::Status::PdfFailed,
                                      folder.path(QStringLiteral("Ind.dat.pdf"))}));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("Ind.dat.pdf")});
}

// Each job starts from the printer's defaults: nothing of the job before it stays.
TEST_F(QtPrinterTest, EachJobStartsAfresh)
{
    printer.setFontName(QStringLiteral("Courier New"));
    printer.setFontBold(true);
    printer.printLine(QStringLiteral("first"));
    printer.endJob(QStringLiteral("one.txt"));
    printer.printLine(QStringLiteral("second"));

    EXPECT_EQ(printer.endJob(QStringLiteral("two.txt")), savedAs(QStringLiteral("two.txt.pdf")));

    const QString pdf = folder.path(QStringLiteral("two.txt.pdf"));
    EXPECT_EQ(pdfText(pdf).simplified(), QStringLiteral("second"));
    const QString fonts = pdfFonts(pdf);
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif "))) << fonts.toStdString();
}

// Every kind of line end starts a new line; the print position is where the next line begins,
// and a line end takes it back to the left edge.
TEST_F(QtPrinterTest, LinesStartAtThePrintPositionThenAtTheEdge)
{
    printer.setCurrentX(480);
    printer.printLine(QStringLiteral("indented\r\ndos\rmac\nunix") + QChar(QChar::LineSeparator)
                      + QStringLiteral("separated"));
    printer.printLine(QStringLiteral("flush"));
    printer.endJob(QStringLiteral("lines.txt"));

    const std::vector<PdfWord> words = pdfWords(folder.path(QStringLiteral("lines.txt.pdf")));
    const QStringList order {QStringLiteral("indented"), QStringLiteral("dos"),
                             QStringLiteral("mac"),      QStringLiteral("unix"),
                             QStringLiteral("separated"), QStringLiteral("flush")};
    double above = 0;
    for (const QString &text : order) {
        const PdfWord *word = find(words, text);
        ASSERT_NE(word, nullptr);
        const double left = text == QLatin1String("indented") ? MarginPoints + 24 : MarginPoints;
        EXPECT_NEAR(word->left, left, 1.5) << text.toStdString();
        EXPECT_GT(word->top, above) << text.toStdString();
        above = word->top;
    }
}

// Lines taller than the printable area get a page each, and the job still ends.
TEST_F(QtPrinterTest, LineTallerThanThePaperGetsAPageOfItsOwn)
{
    printer.setFontSize(700); // lines of about 800 points on a page of 770
    printer.printLine(QStringLiteral("A\nB"));
    EXPECT_EQ(printer.endJob(QStringLiteral("tall.txt")), savedAs(QStringLiteral("tall.txt.pdf")));

    const std::vector<PdfWord> words = pdfWords(folder.path(QStringLiteral("tall.txt.pdf")));
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].page, 1);
    EXPECT_EQ(words[1].page, 2);
}

// A picture that would run off the paper is made smaller to end at the margin, keeping its
// proportions.
TEST_F(QtPrinterTest, PictureLargerThanThePaperIsFittedToIt)
{
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(Qt::red);
    printer.drawImage(picture, {2000, 2000, 30000, 15000});
    printer.endJob(QStringLiteral("wide.bmp"));

    // At 72 dots an inch a dot is a point.
    const QImage page = pdfPageImage(folder.path(QStringLiteral("wide.bmp.pdf")), 1, 72);
    ASSERT_FALSE(page.isNull());
    int left = page.width(), right = -1, top = page.height(), bottom = -1;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QColor color = page.pixelColor(x, y);
            if (color.red() > 200 && color.green() < 60 && color.blue() < 60) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const double start = MarginPoints + 100;
    EXPECT_NEAR(left, start, 1.5);
    EXPECT_NEAR(top, start, 1.5);
    EXPECT_NEAR(right + 1, page.width() - MarginPoints, 1.5);
    EXPECT_NEAR(double(right + 1 - left) / (bottom + 1 - top), 2.0, 0.05);
}

} // namespace
