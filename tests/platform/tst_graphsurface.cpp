/*
 * Tests GraphSurface, a widget that draws lines and text into an image in user coordinates set by
 * a scale width and height, with y growing downward. The fixture maps 100 by 50 units onto 200 by
 * 100 pixels over a cyan background, so a point (x, y) lands on pixel (2x, 2y). The tests read
 * pixels back from image() to check positions, pen width, dashes and text placement. They also
 * check the current position that drawing and printing leave behind, resizing, far-off coordinates
 * and drawing on a dense screen.
 */
#include "graphsurface.h"
#include "printers.h"

#include <QPixmap>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

const QColor cyan(0, 128, 128);
const QColor red(255, 0, 0);

// A surface of 200 by 100 pixels with a scale of 100 by 50 user units: two pixels a unit.
class GraphSurfaceTest : public testing::Test
{
protected:
    // Every test starts from this state; both scale calls must succeed for the mapping of two
    // pixels to a unit to hold.
    void SetUp() override
    {
        surface.resize(200, 100);
        surface.clear();
        ASSERT_TRUE(surface.setScaleWidth(100));
        ASSERT_TRUE(surface.setScaleHeight(50));
        surface.setBackgroundColor(cyan);
    }

    QColor pixel(int x, int y) const { return surface.image().pixelColor(x, y); }

    // How many pixels of the row between x0 and x1 (exclusive) have the colour.
    int countInRow(int y, int x0, int x1, const QColor &color) const
    {
        int count = 0;
        for (int x = x0; x < x1; ++x)
            count += pixel(x, y) == color ? 1 : 0;
        return count;
    }

    GraphSurface surface;
};

TEST_F(GraphSurfaceTest, RefusesAScaleOfZeroOrOneThatIsNotFinite)
{
    // Zero of either sign, infinity and NaN are all refused, and the earlier scale stays in place.
    for (float refused : {0.0f, -0.0f, std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(surface.setScaleWidth(refused));
        EXPECT_FALSE(surface.setScaleHeight(refused));
    }
    EXPECT_EQ(surface.scaleWidth(), 100);
    EXPECT_EQ(surface.scaleHeight(), 50);
    // A negative scale runs the other way and is taken.
    EXPECT_TRUE(surface.setScaleWidth(-4));
    EXPECT_EQ(surface.scaleWidth(), -4);
}

TEST_F(GraphSurfaceTest, RefusesPensItCannotDraw)
{
    EXPECT_FALSE(surface.setPenWidth(0));
    EXPECT_FALSE(surface.setPenWidth(-1));
    // Dash style numbers 5 and -1 are refused, as are pen widths of zero or below.
    EXPECT_FALSE(surface.setDashStyle(5));
    EXPECT_FALSE(surface.setDashStyle(-1));
    EXPECT_TRUE(surface.setPenWidth(6));
    EXPECT_TRUE(surface.setDashStyle(DrawingSurface::DashDotDot));
}

TEST_F(GraphSurfaceTest, BackgroundFillsTheWholeImage)
{
    EXPECT_EQ(surface.image().size(), QSize(200, 100));
    EXPECT_EQ(pixel(0, 0), cyan);
    EXPECT_EQ(pixel(199, 99), cyan);
    // After clear, setting the background colour makes hasGraph true; the next test shows clear
    // making it false again.
    EXPECT_TRUE(surface.hasGraph());
}

TEST_F(GraphSurfaceTest, ClearErasesInTheBackgroundAndReturnsHome)
{
    surface.line(10, 10, 90, 10, red);
    surface.clear();
    EXPECT_EQ(countInRow(20, 0, 200, cyan), 200);
    EXPECT_EQ(surface.currentX(), 0);
    EXPECT_EQ(surface.currentY(), 0);
    EXPECT_FALSE(surface.hasGraph());
    // The scale stays.
    EXPECT_EQ(surface.scaleWidth(), 100);
}

TEST_F(GraphSurfaceTest, LinesAreDrawnInUserCoordinatesWithYGrowingDownward)
{
    surface.line(10, 40, 90, 40, red);
    // Row 80 is y = 40 units. Column 100 is x = 50, between the line's ends at columns 20 and 180,
    // while column 10 lies outside them.
    EXPECT_EQ(pixel(100, 80), red);
    EXPECT_EQ(pixel(100, 78), cyan);
    EXPECT_EQ(pixel(10, 80), cyan); // left of x = 10
    EXPECT_EQ(surface.currentX(), 90);
    EXPECT_EQ(surface.currentY(), 40);

    surface.lineTo(90, 5, red); // up from the end of the first line
    // lineTo starts from the current position (90, 40), so column 180 at row 40, which is y = 20,
    // lies on the vertical line.
    EXPECT_EQ(pixel(180, 40), red);
    EXPECT_EQ(surface.currentY(), 5);
}

TEST_F(GraphSurfaceTest, PenWidthAndDashStyleApplyToTheNextLines)
{
    surface.line(0, 10, 100, 10, red);
    // The default solid pen covers all 200 pixels of row 20.
    EXPECT_EQ(countInRow(20, 0, 200, red), 200);

    ASSERT_TRUE(surface.setDashStyle(DrawingSurface::Dash));
    surface.line(0, 25, 100, 25, red);
    const int dashed = countInRow(50, 0, 200, red);
    // A dashed line leaves gaps; these bounds require only some red and some gaps, not an exact
    // pattern.
    EXPECT_GT(dashed, 50);
    EXPECT_LT(dashed, 180);

    ASSERT_TRUE(surface.setDashStyle(DrawingSurface::Solid));
    ASSERT_TRUE(surface.setPenWidth(5));
    surface.line(0, 40, 100, 40, red);
    // A 5-pixel pen centred on row 80 covers rows 78 to 82 but not row 76.
    for (int y = 78; y <= 82; ++y)
        EXPECT_EQ(pixel(100, y), red) << y;
    EXPECT_EQ(pixel(100, 76), cyan);
}

TEST_F(GraphSurfaceTest, PrintMovesTheCurrentPosition)
{
    surface.setCurrentX(10);
    surface.setCurrentY(5);
    // Text is measured in user units, the same units as currentX and currentY.
    const float width = surface.textWidth(QStringLiteral("I"));
    const float height = surface.textHeight();
    EXPECT_GT(width, 0);
    EXPECT_GT(height, 0);

    surface.print(QStringLiteral("I"), DrawingSurface::PrintEnd::Continue);
    EXPECT_FLOAT_EQ(surface.currentX(), 10 + width);
    EXPECT_FLOAT_EQ(surface.currentY(), 5);

    // NewLine puts x back to 0 and moves y down one text height from where the line started.
    surface.print(QStringLiteral("I"), DrawingSurface::PrintEnd::NewLine);
    EXPECT_EQ(surface.currentX(), 0);
    EXPECT_FLOAT_EQ(surface.currentY(), 5 + height);
}

TEST_F(GraphSurfaceTest, TextIsBlackWithItsTopLeftCornerAtTheCurrentPosition)
{
    surface.setFontName(QStringLiteral("Times New Roman"));
    surface.setFontSize(24);
    surface.setFontBold(true);
    surface.setCurrentX(50);
    surface.setCurrentY(10);
    // Position (50, 10) in units is pixel (100, 20). The ink must start there and end within twice
    // the text width in units, because two pixels make a unit.
    surface.print(QStringLiteral("HHH"), DrawingSurface::PrintEnd::Continue);

    int black = 0;
    QRect inked;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            if (pixel(x, y) == QColor(Qt::black)) {
                ++black;
                inked |= QRect(x, y, 1, 1);
            }
        }
    }
    EXPECT_GT(black, 50);
    EXPECT_GE(inked.left(), 100);
    EXPECT_GE(inked.top(), 20);
    EXPECT_LT(inked.top(), 30);
    EXPECT_LE(inked.right(), 100 + surface.textWidth(QStringLiteral("HHH")) * 2);
}

TEST_F(GraphSurfaceTest, FontSettingsReadBack)
{
    surface.setFontName(QStringLiteral("Arial"));
    surface.setFontSize(12);
    surface.setFontBold(true);
    EXPECT_EQ(surface.fontName(), QStringLiteral("Arial"));
    EXPECT_EQ(surface.fontSize(), 12);
    EXPECT_TRUE(surface.fontBold());
    const float twelve = surface.textHeight();
    surface.setFontSize(24);
    // Doubling the point size should roughly double the height, to within a fifth.
    EXPECT_NEAR(surface.textHeight(), 2 * twelve, 0.2 * twelve);
}

TEST_F(GraphSurfaceTest, TheWidgetShowsItsImage)
{
    surface.line(0, 25, 100, 25, red);
    const QImage shown = surface.grab().toImage();
    ASSERT_EQ(shown.size(), QSize(200, 100));
    EXPECT_EQ(shown.pixelColor(100, 50), red);
    EXPECT_EQ(shown.pixelColor(100, 10), cyan);
}

TEST_F(GraphSurfaceTest, AResizeKeepsTheDrawingInTheTopLeftCorner)
{
    surface.line(0, 10, 100, 10, red);
    surface.resize(300, 150);
    surface.line(0, 40, 10, 40, red); // every operation fits the image to the widget
    // The image is now 300 by 150 pixels for 100 by 50 units, so the new line at y = 40 lands on
    // row 120.
    EXPECT_EQ(surface.image().size(), QSize(300, 150));
    // The first line, drawn at two pixels a unit, stays where it was, and the new area right of
    // column 200 gets the background.
    EXPECT_EQ(pixel(100, 20), red);
    EXPECT_EQ(pixel(250, 20), cyan);
    // The scale stays, so two pixels a unit became three.
    EXPECT_EQ(pixel(15, 120), red);
}

// Data far outside the graph's range still gives coordinates that a float holds.
TEST_F(GraphSurfaceTest, LinesFarOutsideThePictureShowTheirVisiblePart)
{
    // Only the start lies inside the picture. The diagonal through (10, 10) passes (30, 30) units,
    // which is checked below as pixel (60, 60).
    surface.line(10, 10, 1e30f, 1e30f, red);
    ASSERT_TRUE(surface.setPenWidth(3));
    ASSERT_TRUE(surface.setDashStyle(DrawingSurface::Dash));
    surface.line(10, -3e38f, 10, 3e38f, red);
    ASSERT_TRUE(surface.setDashStyle(DrawingSurface::Solid));
    surface.line(-3e38f, 25, 3e38f, 25, red);
    EXPECT_EQ(pixel(100, 50), red);
    EXPECT_EQ(pixel(60, 60), red); // on the first line, two pixels a unit

    surface.setCurrentX(-3e38f);
    surface.setCurrentY(3e38f);
    surface.print(QStringLiteral("far away"), DrawingSurface::PrintEnd::Continue);
    // Printing far outside the picture still advances the current position from where it was.
    EXPECT_LT(surface.currentX(), -1e38f);
}

// A surface on a screen with two device pixels a logical pixel.
class DenseGraphSurface : public GraphSurface
{
protected:
    // Overriding pixelRatio makes the surface behave as it would on a dense screen.
    qreal pixelRatio() const override { return 2; }
};

TEST(DenseGraphSurface, DrawsAtTheScreenResolutionAndKeepsTheOnScreenSizeForSaving)
{
    DenseGraphSurface surface;
    surface.resize(200, 100);
    surface.clear();
    ASSERT_TRUE(surface.setScaleWidth(100));
    ASSERT_TRUE(surface.setScaleHeight(50));
    surface.setBackgroundColor(cyan);
    surface.line(0, 25, 100, 25, red);

    // image() keeps the logical size for saving, while screenImage() is drawn with twice the
    // pixels in each direction.
    const QImage &saved = surface.image();
    const QImage &shown = surface.screenImage();
    EXPECT_EQ(saved.size(), QSize(200, 100));
    EXPECT_EQ(saved.devicePixelRatio(), 1);
    EXPECT_EQ(shown.size(), QSize(400, 200));
    EXPECT_EQ(shown.devicePixelRatio(), 2);
    EXPECT_EQ(saved.pixelColor(100, 50), red);
    EXPECT_EQ(shown.pixelColor(200, 100), red);
    EXPECT_EQ(shown.pixelColor(200, 99), red); // one logical pixel is two device pixels
    EXPECT_EQ(shown.pixelColor(200, 97), cyan);
    EXPECT_EQ(shown.pixelColor(200, 102), cyan);

    // Text keeps its size in logical pixels.
    surface.clear();
    surface.setFontSize(20);
    surface.setCurrentX(0);
    surface.setCurrentY(0);
    surface.print(QStringLiteral("HH"), DrawingSurface::PrintEnd::Continue);
    auto inkedRight = [](const QImage &image) {
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(Qt::black))
                    right = std::max(right, x);
        return right;
    };
    const int savedRight = inkedRight(surface.image());
    const int shownRight = inkedRight(surface.screenImage());
    ASSERT_GT(savedRight, 10);
    // On the screen image, text reaches about twice as far in device pixels, within a tolerance of
    // 6.
    EXPECT_NEAR(shownRight, 2 * savedRight, 6);
}

} // namespace
