/*
 * Tests TwipsPlacer, which places widgets from bounds given in twips, using the twips-per-pixel
 * factors passed to its constructor. After setting bounds, bounds returns the unrounded twips it
 * was given while the widget holds whole pixels. Once the widget is moved by other means, the
 * placer converts the widget's own geometry back to twips.
 */
#include "twipsplacer.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(TwipsPlacer, KeepsUnroundedTwipsAndPlacesWholePixels)
{
    QWidget parent;
    QWidget child(&parent);
    const TwipsPlacer placer(15, 15);
    placer.setBounds(child, {240, 120, 2273.4375f, 495});

    const TwipsRect bounds = placer.bounds(child);
    EXPECT_FLOAT_EQ(bounds.width, 2273.4375f);
    // At 15 twips per pixel: 240/15 = 16, 120/15 = 8, 2273.4375/15 = 151.5625, which is placed as
    // 152, and 495/15 = 33.
    EXPECT_EQ(child.geometry(), QRect(16, 8, 152, 33));

    placer.setLeft(child, 384.5f);
    EXPECT_FLOAT_EQ(placer.bounds(child).left, 384.5f);
    EXPECT_FLOAT_EQ(placer.bounds(child).width, 2273.4375f);
    // 384.5/15 is about 25.63, placed at 26. The remembered unrounded width is kept.
    EXPECT_EQ(child.geometry().left(), 26);
}

TEST(TwipsPlacer, ReadsTheWidgetWhenSomethingElseMovedIt)
{
    QWidget parent;
    QWidget child(&parent);
    const TwipsPlacer placer(15, 15);
    placer.setBounds(child, {100, 100, 1000, 1000});
    child.setGeometry(10, 20, 30, 40);

    const TwipsRect bounds = placer.bounds(child);
    // The geometry no longer matches what was placed, so bounds reads the pixels times 15: 10*15 =
    // 150 and 20*15 = 300.
    EXPECT_FLOAT_EQ(bounds.left, 150);
    EXPECT_FLOAT_EQ(bounds.top, 300);
    EXPECT_FLOAT_EQ(bounds.width, 450);
    EXPECT_FLOAT_EQ(bounds.height, 600);
}

TEST(TwipsPlacer, SizingAWindowLeavesItsPosition)
{
    QWidget window;
    window.move(37, 41);
    const TwipsPlacer placer(15, 15);
    placer.setWidth(window, 9600);
    placer.setHeight(window, 7200);
    // 9600/15 = 640 and 7200/15 = 480. The top-level window keeps its position.
    EXPECT_EQ(window.size(), QSize(640, 480));
    EXPECT_EQ(window.pos(), QPoint(37, 41));
    EXPECT_FLOAT_EQ(placer.bounds(window).width, 9600);
}

TEST(TwipsPlacer, ConvertsAtTheScreensResolution)
{
    const TwipsPlacer placer(12, 12); // 120 dots per inch
    EXPECT_EQ(placer.pixelsX(1440), 120);
    // 6/12 = 0.5 is placed as 1, not truncated to 0.
    EXPECT_EQ(placer.pixelsY(6), 1);
}

} // namespace
