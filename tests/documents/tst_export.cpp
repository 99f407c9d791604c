/*
 * Checks that a drawn density graph, or an opened picture, saved under a chosen name is written in
 * the format the name's ending asks for and shows what the screen shows. Each graph test draws
 * through drawGraph, saves with saveAsNamed and reads the file back. Raster files are compared
 * pixel by pixel, SVG files are parsed by parseSvg and rendered by renderSvg, and PDF files are
 * read as text and rendered at 96 dots per inch. expectSameLines then checks, colour by colour,
 * that the exported picture puts lines where the screen does.
 */
#include "document.h"
#include "documenttest.h"
#include "drawcommands.h"
#include "filesizelimit.h"
#include "imagepropertyform.h"
#include "numbertext.h"
#include "palette.h"
#include "pdftools.h"
#include "saveform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <random>

namespace {

// Three lines whose colours differ from the background and from the black of the axes and
// text; the second is dashed.
const QByteArray graphFile = "G\n2.5, 0, 0.75, 0\n"
                             "\"Bidder 1\"\n3\n0 0\n1.25 0.5\n2.5 0.75\n"
                             "\"Bidder 2\"\n3\n0 0.1\n1.25 0.2\n2.5 0.7\n"
                             "\"Bidder 3\"\n2\n0 0.3\n2.5 0.3\nEND\n";

// What an SVG file holds: the texts it draws and the colours it strokes.
struct SvgContent
{
    // Set only once the whole document has been read without an XML error.
    bool valid = false;
    // Width and height taken from the root's viewBox; stays an empty size when the viewBox does
    // not split into four fields.
    QSize size;
    // The full text of each text element, children included.
    QStringList texts;
    // Lower-case stroke colours of polylines, paths and lines whose stroke, own or inherited, is
    // not "none".
    QSet<QString> strokes;
    // The subset of those strokes drawn under a stroke-dasharray other than "none".
    QSet<QString> dashedStrokes;
    // Font family names with their quote marks removed.
    QSet<QString> fontFamilies;
    // Count of image elements: a drawing exported as vectors should have none.
    int images = 0;
};

// Keeps a stack of stroke and dash settings: one entry pushed per start element and popped at its
// end element, so each element sees the nearest setting among itself and its ancestors.
SvgContent parseSvg(const QByteArray &bytes)
{
    SvgContent content;
    QXmlStreamReader xml(bytes);
    // Each group's stroke, inherited by what it holds.
    QStringList strokes {QStringLiteral("none")};
    // Both stacks start with a root entry, so last() has a value even before the svg element; its
    // "none" means unstroked elements are not counted.
    QList<bool> dashed {false};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes attributes = xml.attributes();
            // Starts from the parent's setting, so a stroke set on a group reaches the lines
            // inside it.
            QString stroke = strokes.last();
            bool dashes = dashed.last();
            if (attributes.hasAttribute(QLatin1String("stroke")))
                stroke = attributes.value(QLatin1String("stroke")).toString().toLower();
            if (attributes.hasAttribute(QLatin1String("stroke-dasharray")))
                dashes
                    = attributes.value(QLatin1String("stroke-dasharray")) != QLatin1String("none");
            // Pushed before the element is examined so that the matching end element has an entry
            // to pop.
            strokes << stroke;
            dashed << dashes;
            if (attributes.hasAttribute(QLatin1String("font-family")))
                content.fontFamilies.insert(attributes.value(QLatin1String("font-family"))
                                                .toString()
                                                .remove(QLatin1Char('"'))
                                                .remove(QLatin1Char('\'')));
            const auto name = xml.name();
            if (name == QLatin1String("svg")) {
                const QStringList box
                    = attributes.value(QLatin1String("viewBox")).toString().split(' ');
                if (box.size() == 4)
                    content.size = QSize(box[2].toInt(), box[3].toInt());
            } else if (name == QLatin1String("text")) {
                // readElementText reads up to and past the text element's end, so the loop never
                // sees that end element and the pushed entries are popped here instead.
                content.texts << xml.readElementText(QXmlStreamReader::IncludeChildElements);
                strokes.removeLast();
                dashed.removeLast();
            } else if (name == QLatin1String("image")) {
                ++content.images;
            } else if ((name == QLatin1String("polyline") || name == QLatin1String("path")
                        || name == QLatin1String("line"))
                       && stroke != QLatin1String("none")) {
                content.strokes.insert(stroke);
                if (dashes)
                    content.dashedStrokes.insert(stroke);
            }
        } else if (xml.isEndElement()) {
            strokes.removeLast();
            dashed.removeLast();
        }
    }
    // On a malformed or cut-off file valid stays false, while the other fields keep what was read
    // before the error.
    content.valid = !xml.hasError();
    return content;
}

// The viewBox is stretched over the whole target rectangle, so rendering at the screen's size
// lines each SVG pixel up with the screen's for sharedShare.
QImage renderSvg(const QString &path, QSize size)
{
    QSvgRenderer renderer(path);
    QImage image(size, QImage::Format_RGB32);
    // Filled first because an RGB32 image starts uninitialised; whatever the SVG leaves undrawn
    // shows as white.
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

// Euclidean distance in RGB space, from 0 for equal colours up to about 441.7 for black against
// white.
double distance(QRgb a, QRgb b)
{
    const double r = qRed(a) - qRed(b);
    const double g = qGreen(a) - qGreen(b);
    const double bl = qBlue(a) - qBlue(b);
    return std::sqrt(r * r + g * g + bl * bl);
}

// How much of what the screen shows in a colour the other picture shows in the same place:
// the share of the screen's pixels of that colour that have, within one pixel, a pixel of the
// other picture nearer that colour than the background (lines are smoothed there).
double sharedShare(const QImage &screen, const QImage &other, QColor color, QColor background)
{
    // Both converted so pixel() yields comparable 32-bit RGB values whatever the source formats.
    const QImage a = screen.convertToFormat(QImage::Format_RGB32);
    const QImage b = other.convertToFormat(QImage::Format_RGB32);
    int found = 0;
    int total = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Only screen pixels of exactly this colour count towards the total; smoothed edge
            // pixels on the screen are ignored.
            if (a.pixel(x, y) != color.rgb())
                continue;
            ++total;
            bool near = false;
            // Searches the 3 by 3 neighbourhood and stops at the first pixel that qualifies.
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const QPoint p(x + dx, y + dy);
                    // Neighbours outside the other picture are skipped, so edge pixels get fewer
                    // chances.
                    if (!b.rect().contains(p))
                        continue;
                    const QRgb pixel = b.pixel(p);
                    // Ties count as near. For red on white, (255,120,120) lies about 169.7 from
                    // red and 190.9 from white, so it counts; (255,128,128) lies 181.0 from red
                    // and 179.6 from white, so it does not.
                    near = distance(pixel, color.rgb()) <= distance(pixel, background.rgb());
                }
            }
            found += near ? 1 : 0;
        }
    }
    // A colour absent from the screen gives 0.0, which fails the 0.9 check in expectSameLines, so
    // every named line's colour must actually be drawn.
    return total == 0 ? 0.0 : double(found) / total;
}

class ExportTest : public DocumentTest
{
protected:
    // Writes the graph data to Density.dat and draws it through the same command the program uses,
    // then requires a graph on screen and no message.
    void drawGraph(const QByteArray &bytes = graphFile)
    {
        write(QStringLiteral("Density.dat"), bytes);
        world.session.DensityGraphFile = QStringLiteral("Density.dat");
        drawGraphCommand(world.session.DensityGraphFile, world.form, world.session, world.graph,
                         world.prompts);
        ASSERT_TRUE(world.form.Picture1->hasGraph());
        ASSERT_TRUE(takeMessages().empty());
    }

    // The on-screen picture that every export is measured against.
    const QImage &screen() const { return world.form.Picture1->image(); }
    QColor background() const { return paletteColor(world.graph.BackgroundColorIndex); }

    // The format is read from the bytes, not the name, so a file named .gif holding bitmap bytes
    // reports "bmp".
    QString format(const QString &name) const
    {
        QImageReader reader(full(name));
        reader.setDecideFormatFromContent(true);
        return QString::fromLatin1(reader.format());
    }

    // The layout of a picture against the screen's, line colour by line colour.
    void expectSameLines(const QImage &picture, const char *what)
    {
        ASSERT_FALSE(picture.isNull()) << what;
        // LineName is counted from 1 and LineColor from 0, so line k + 1 is checked in colour k;
        // lines without a name are unused and skipped.
        for (int k = 0; k < 6; ++k) {
            if (world.graph.LineName[k + 1].isEmpty())
                continue;
            const QColor color = paletteColor(world.graph.LineColor[k]);
            EXPECT_GE(sharedShare(screen(), picture, color, background()), 0.9)
                << what << ": line " << k + 1 << " in " << color.name().toStdString();
        }
        // Black covers the axes and all text.
        EXPECT_GE(sharedShare(screen(), picture, Qt::black, background()), 0.9)
            << what << ": axes and text";
    }
};

// PNG is lossless, so the saved file must match the screen pixel for pixel; the saved file also
// becomes the current file, under its full path.
TEST_F(ExportTest, PngKeepsTheScreensPixels)
{
    drawGraph();
    saveAsNamed(QStringLiteral("bids.png"));
    EXPECT_TRUE(takeMessages().empty());
    EXPECT_EQ(format(QStringLiteral("bids.png")), QStringLiteral("png"));
    EXPECT_TRUE(samePixels(screen(), QImage(full(QStringLiteral("bids.png")))));
    EXPECT_EQ(world.session.CurrentFileName, full(QStringLiteral("bids.png")));
}

struct FormatCase
{
    const char *name;
    const char *file;
    const char *format; // as the picture reader tells it from the content
    friend void PrintTo(const FormatCase &c, std::ostream *out) { *out << c.name; }
};

class ExportFormat : public ExportTest, public testing::WithParamInterface<FormatCase>
{
};

// The table below gives the rule: endings png, jpg, jpeg, svg and pdf choose their format in any
// letter case, and every other name shown, gif included, gets bitmap bytes.
TEST_P(ExportFormat, TheNameTellsTheFormatInAnyLetterCase)
{
    drawGraph();
    saveAsNamed(QString::fromLatin1(GetParam().file));
    EXPECT_TRUE(takeMessages().empty());
    const QString file = full(QString::fromLatin1(GetParam().file));
    // QImageReader does not read PDF, so its header is checked instead.
    if (qstrcmp(GetParam().format, "pdf") == 0) {
        QFile pdf(file);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        EXPECT_TRUE(pdf.read(5) == "%PDF-");
    } else {
        EXPECT_EQ(format(QString::fromLatin1(GetParam().file)),
                  QString::fromLatin1(GetParam().format));
    }
    const QImage back(file);
    // Bitmap is lossless; SVG and PDF are checked in their own tests.
    if (qstrcmp(GetParam().format, "bmp") == 0) {
        EXPECT_TRUE(samePixels(screen(), back));
    } else if (qstrcmp(GetParam().format, "jpeg") == 0) {
        // JPEG smooths the colour of thin lines into their surroundings; the picture as a
        // whole stays close to the screen's.
        ASSERT_EQ(back.size(), screen().size());
        double difference = 0;
        for (int y = 0; y < back.height(); ++y) {
            for (int x = 0; x < back.width(); ++x)
                difference += distance(back.pixel(x, y), screen().pixel(x, y));
        }
        // Mean RGB distance per pixel must stay under 12, a small share of the 441.7 maximum.
        EXPECT_LT(difference / (back.width() * back.height()), 12.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExportFormat,
    testing::Values(FormatCase {"UpperCasePng", "BIDS.PNG", "png"},
                    FormatCase {"Jpg", "bids.jpg", "jpeg"},
                    FormatCase {"MixedCaseJpeg", "bids.JpEg", "jpeg"},
                    FormatCase {"Svg", "bids.Svg", "svg"}, FormatCase {"Pdf", "bids.PDF", "pdf"},
                    FormatCase {"Bmp", "bids.bmp", "bmp"}, FormatCase {"Gif", "bids.gif", "bmp"},
                    FormatCase {"NoEnding", "bids", "bmp"},
                    FormatCase {"EndingWithoutDot", "bidspng", "bmp"},
                    FormatCase {"SvgBeforeTheEnd", "bids.svg.txt", "bmp"}),
    [](const testing::TestParamInfo<FormatCase> &info) { return info.param.name; });

TEST_F(ExportTest, SvgIsAVectorDrawingOfTheGraphOnTheScreen)
{
    // Set before drawing so that the drawn graph and its export both use it.
    world.graph.LineStyle[1] = 1; // the second line dashed
    drawGraph();
    saveAsNamed(QStringLiteral("bids.svg"));
    ASSERT_TRUE(takeMessages().empty());

    const SvgContent svg = parseSvg(read(QStringLiteral("bids.svg")));
    ASSERT_TRUE(svg.valid);
    // The drawing's viewBox has the screen picture's size.
    EXPECT_EQ(svg.size, screen().size());
    EXPECT_EQ(svg.images, 0) << "the graph is drawn, not a picture of it";
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("Density.bmp")))
        << svg.texts.join('|').toStdString();
    for (const char *name : {"Bidder 1", "Bidder 2", "Bidder 3"})
        EXPECT_TRUE(svg.texts.contains(QString::fromLatin1(name))) << name;
    // The axis maxima from graphFile, printed as printedNumber prints them on screen.
    for (float label : {2.5f, 0.75f})
        EXPECT_TRUE(svg.texts.contains(printedNumber(label))) << label;
    // Each of the three lines is stroked in its own palette colour.
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(svg.strokes.contains(paletteColor(world.graph.LineColor[k]).name()))
            << "line " << k + 1;
    EXPECT_TRUE(svg.strokes.contains(QStringLiteral("#000000"))) << "the axes";
    // Exactly one dashed colour, the second line's: neither the axes nor the other lines may be
    // dashed.
    EXPECT_EQ(svg.dashedStrokes, QSet<QString> {paletteColor(world.graph.LineColor[1]).name()});
    // The fonts are named as installed, so that a viewer draws the text as the screen does.
    EXPECT_FALSE(svg.fontFamilies.isEmpty());
    for (const QString &family : svg.fontFamilies)
        EXPECT_TRUE(QFontDatabase::hasFamily(family)) << family.toStdString();

    // Rendered by Qt's SVG renderer at the screen's size and compared colour by colour.
    expectSameLines(renderSvg(full(QStringLiteral("bids.svg")), screen().size()), "SVG");
}

TEST_F(ExportTest, PdfIsAVectorDrawingOfTheGraphOnTheScreen)
{
    drawGraph();
    saveAsNamed(QStringLiteral("bids.pdf"));
    ASSERT_TRUE(takeMessages().empty());

    // printedNumber is trimmed so that blanks around the printed number do not stop a match in the
    // extracted text.
    const QString text = pdfText(full(QStringLiteral("bids.pdf")));
    for (const QString &word :
         {QStringLiteral("Density.bmp"), QStringLiteral("Bidder 1"), QStringLiteral("Bidder 3"),
          printedNumber(2.5f).trimmed(), printedNumber(0.75f).trimmed()})
        EXPECT_TRUE(text.contains(word)) << word.toStdString() << " in " << text.toStdString();
    // One page of the picture's size, at the screen's 96 dots per inch.
    const QImage page = pdfPageImage(full(QStringLiteral("bids.pdf")), 1, 96);
    ASSERT_FALSE(page.isNull());
    // Within one pixel, allowing for the rounding of the page size.
    EXPECT_NEAR(page.width(), screen().width(), 1);
    EXPECT_NEAR(page.height(), screen().height(), 1);
    expectSameLines(page, "PDF");
    // Lines and text, no picture of them.
    EXPECT_FALSE(read(QStringLiteral("bids.pdf")).contains("/Subtype /Image"));
}

TEST_F(ExportTest, ExportShowsTheGraphAsDrawnNotALineRenamedSince)
{
    drawGraph();
    // A line renamed in the property dialog keeps its new name after Cancel, but the graph
    // shows it only when it is next drawn: the file holds what the screen shows.
    world.prompts.inputAnswers.push_back(QStringLiteral("Renamed"));
    // This action runs on the property dialog that GraphPropertyButton_Click shows; the queued
    // input answer supplies the new name when the label is clicked.
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto *form = qobject_cast<ImagePropertyForm *>(&dialog);
        ASSERT_NE(form, nullptr);
        form->LineLabel_Click(0);
        form->Command2_Click();
    });
    world.form.GraphPropertyButton_Click();
    // Confirms the rename took hold before export, so the export below is judged against a changed
    // name.
    ASSERT_EQ(world.graph.LineName[1], QStringLiteral("Renamed"));

    saveAsNamed(QStringLiteral("bids.svg"));
    const SvgContent svg = parseSvg(read(QStringLiteral("bids.svg")));
    EXPECT_TRUE(svg.texts.contains(QStringLiteral("Bidder 1")));
    // Export follows the drawn picture, not the changed property.
    EXPECT_FALSE(svg.texts.contains(QStringLiteral("Renamed")));
    expectSameLines(renderSvg(full(QStringLiteral("bids.svg")), screen().size()), "SVG");
}

TEST_F(ExportTest, ARestyledGraphIsExportedAsRestyled)
{
    drawGraph();
    world.prompts.modalActions.push_back([](QDialog &dialog) {
        auto *form = qobject_cast<ImagePropertyForm *>(&dialog);
        ASSERT_NE(form, nullptr);
        form->ColorCombo[0]->setCurrentIndex(12); // light red
        form->List1->setCurrentIndex(15); // on light white
        form->Command1->click();
    });
    world.form.GraphPropertyButton_Click();
    // Confirms the colour change took hold before exporting.
    ASSERT_EQ(world.graph.LineColor[0], 12);

    saveAsNamed(QStringLiteral("bids.svg"));
    const SvgContent svg = parseSvg(read(QStringLiteral("bids.svg")));
    EXPECT_TRUE(svg.strokes.contains(QStringLiteral("#ff0000")));
    EXPECT_FALSE(svg.strokes.contains(paletteColor(9).name()));
    expectSameLines(renderSvg(full(QStringLiteral("bids.svg")), screen().size()), "SVG");
}

// Random graphs, drawn and exported: the SVG and PDF files, rendered by other programs, show
// every line where the screen shows it.
TEST_F(ExportTest, RandomGraphsExportAsTheyAreShown)
{
    // A fixed seed, so every run draws and checks the same three graphs.
    std::mt19937 random(20261213);
    // Eight palette entries shuffled per round; with at most six lines, each line in a round gets
    // a different colour.
    const std::array<int, 8> colors {1, 2, 4, 5, 9, 10, 12, 13};
    for (int round = 0; round < 3; ++round) {
        // Axis maxima between 0.5 and 50.
        std::uniform_real_distribution<double> range(0.5, 50);
        const double xMax = range(random);
        const double yMax = range(random);
        // At most six lines, the number of slots expectSameLines checks.
        const int lines = std::uniform_int_distribution<int>(1, 6)(random);
        QByteArray text
            = "G\n" + QByteArray::number(xMax) + ", 0, " + QByteArray::number(yMax) + ", 0\n";
        std::array<int, 8> order = colors;
        std::shuffle(order.begin(), order.end(), random);
        for (int line = 1; line <= lines; ++line) {
            // Between 2 and 100 points per line, spread over the whole axis range.
            const int count = std::uniform_int_distribution<int>(2, 100)(random);
            text
                += "\"Line " + QByteArray::number(line) + "\"\n" + QByteArray::number(count) + "\n";
            std::uniform_real_distribution<double> x(0, xMax);
            std::uniform_real_distribution<double> y(0, yMax);
            for (int j = 0; j < count; ++j)
                text += QByteArray::number(x(random)) + ' ' + QByteArray::number(y(random)) + '\n';
            // Colour, style and thickness are set before drawGraph so the screen and both exports
            // use them.
            world.graph.LineColor[line - 1] = qint16(order[line - 1]);
            world.graph.LineStyle[line - 1]
                = qint16(std::uniform_int_distribution<int>(0, 4)(random));
            world.graph.LineThickness[line - 1]
                = qint16(std::uniform_int_distribution<int>(1, 3)(random));
        }
        drawGraph(text + "END\n");
        // The start of the graph data is attached to any failure, telling the rounds apart.
        SCOPED_TRACE(text.left(60).toStdString());
        saveAsNamed(QStringLiteral("random.svg"));
        expectSameLines(renderSvg(full(QStringLiteral("random.svg")), screen().size()), "SVG");
        saveAsNamed(QStringLiteral("random.pdf"));
        expectSameLines(pdfPageImage(full(QStringLiteral("random.pdf")), 1, 96), "PDF");
        // Checked once per round, after both exports.
        ASSERT_TRUE(takeMessages().empty());
    }
}

struct PictureCase
{
    const char *name;
    const char *file;
    const char *format;
    friend void PrintTo(const PictureCase &c, std::ostream *out) { *out << c.name; }
};

class PictureExport : public ExportTest, public testing::WithParamInterface<PictureCase>
{
};

// A picture opened from a file is saved in the format its new name asks for, not as bitmap
// bytes under that name.
TEST_P(PictureExport, APictureIsSavedInTheFormatOfItsName)
{
    // Writes a sample picture and opens it, so the document being saved is a picture rather than a
    // graph.
    ASSERT_TRUE(samplePicture().save(full(QStringLiteral("p.bmp")), "BMP"));
    openPicture(QStringLiteral("p.bmp"));
    ASSERT_TRUE(takeMessages().empty());
    const QString name = QString::fromLatin1(GetParam().file);
    saveAsNamed(name);
    EXPECT_TRUE(takeMessages().empty());
    // SVG embeds the picture as one image element, which renders back to the same pixels.
    if (qstrcmp(GetParam().format, "svg") == 0) {
        const SvgContent svg = parseSvg(read(name));
        EXPECT_TRUE(svg.valid);
        EXPECT_EQ(svg.images, 1);
        EXPECT_TRUE(samePixels(samplePicture(), renderSvg(full(name), samplePicture().size())));
    } else if (qstrcmp(GetParam().format, "pdf") == 0) {
        EXPECT_TRUE(read(name).startsWith("%PDF-"));
        // The PDF carries the picture as an image object.
        EXPECT_TRUE(read(name).contains("/Subtype /Image"));
    } else {
        EXPECT_EQ(format(name), QString::fromLatin1(GetParam().format));
        const QImage back(full(name));
        ASSERT_EQ(back.size(), samplePicture().size());
        // JPEG is lossy, so only its size is checked.
        if (qstrcmp(GetParam().format, "jpeg") != 0) {
            EXPECT_TRUE(samePixels(samplePicture(), back));
        }
    }
    // Saved again under the same name, in the same format.
    world.form.Saveitem_Click();
    EXPECT_TRUE(takeMessages().empty());
}

// Upper-case GIF is not a chosen format, so it falls back to bitmap bytes.
INSTANTIATE_TEST_SUITE_P(
    Names, PictureExport,
    testing::Values(PictureCase {"Jpg", "copy.jpg", "jpeg"}, PictureCase {"Png", "copy.png", "png"},
                    PictureCase {"Svg", "copy.svg", "svg"}, PictureCase {"Pdf", "copy.pdf", "pdf"},
                    PictureCase {"Bmp", "copy.bmp", "bmp"}, PictureCase {"Gif", "copy.GIF", "bmp"}),
    [](const testing::TestParamInfo<PictureCase> &info) { return info.param.name; });

struct FailureCase
{
    const char *name;
    const char *file;
    friend void PrintTo(const FailureCase &c, std::ostream *out) { *out << c.name; }
};

class ExportFailure : public ExportTest, public testing::WithParamInterface<FailureCase>
{
};

// A disk that fills up during the export leaves the old file as it was, and no half-written
// or temporary file.
TEST_P(ExportFailure, AFailedExportLeavesTheOldFile)
{
    const QString name = QString::fromLatin1(GetParam().file);
    drawGraph();
    saveAsNamed(name);
    ASSERT_TRUE(takeMessages().empty());
    // Replaces the exported file with known bytes, so any partial write shows as a change.
    write(name, "the old file");
    // Names of all files, hidden ones included, so a leftover temporary file shows as a
    // difference.
    const QStringList before = QDir::current().entryList(QDir::Files | QDir::Hidden);
    {
        // The limit exists only inside this block and is released before the checks below.
        const FileSizeLimit limit(64);
        world.form.Saveitem_Click();
    }
    EXPECT_EQ(read(name), QByteArray("the old file"));
    EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden), before);
    EXPECT_EQ(
        takeMessages(),
        (std::vector<RecordedMessage> {{QStringLiteral("Not saved! The file is left as it "
                                                       "was. File Error 57"),
                                        QStringLiteral("Save..."), MessageIcon::Exclamation}}));
}

// One vector and two raster formats, plus the jpeg ending.
INSTANTIATE_TEST_SUITE_P(
    Formats, ExportFailure,
    testing::Values(FailureCase {"Svg", "bids.svg"}, FailureCase {"Pdf", "bids.pdf"},
                    FailureCase {"Png", "bids.png"}, FailureCase {"Jpeg", "bids.jpeg"}),
    [](const testing::TestParamInfo<FailureCase> &info) { return info.param.name; });

} // namespace
