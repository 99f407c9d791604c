/*
 * Converts bounds in twips to whole-pixel widget geometry with a separate twips-per-pixel ratio on
 * each axis. The exact twips are also stored on the widget as a dynamic property, so bounds() can
 * return them unrounded. Each single-edge setter reads the current bounds, changes one field and
 * passes the rectangle to apply with a flag for that edge. apply stores the property and then
 * moves or resizes the widget. bounds() uses the stored rectangle only while rounding it still
 * gives the widget's current pixel geometry; otherwise it converts the pixels back to twips.
 */
#include "twipsplacer.h"

#include "screen.h"

#include <QRectF>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The dynamic property on each placed widget, holding a QRectF of the last bounds given in twips.
const char *const boundsProperty = "lotmaraTwipsBounds";

} // namespace

TwipsPlacer::TwipsPlacer(double twipsPerPixelX, double twipsPerPixelY)
    : m_twipsPerPixelX(twipsPerPixelX)
    , m_twipsPerPixelY(twipsPerPixelY)
{
}

TwipsPlacer::TwipsPlacer(const Screen &screen)
    : TwipsPlacer(screen.twipsPerPixelX(), screen.twipsPerPixelY())
{
}

int TwipsPlacer::pixelsX(double twips) const
{
    // std::lround rounds halves away from zero: at 15 twips per pixel, 240 twips is 16 pixels and
    // 247.5 twips (16.5) is 17.
    return static_cast<int>(std::lround(twips / m_twipsPerPixelX));
}

int TwipsPlacer::pixelsY(double twips) const
{
    return static_cast<int>(std::lround(twips / m_twipsPerPixelY));
}

TwipsRect TwipsPlacer::bounds(const QWidget &widget) const
{
    const QRect pixels = widget.geometry();
    const QVariant stored = widget.property(boundsProperty);
    if (stored.isValid()) {
        const QRectF twips = stored.toRectF();
        // Someone else (the user, the window manager) may have moved or resized the widget
        // since; the stored values count only while they still describe its geometry.
        const QRect expected(pixelsX(twips.left()), pixelsY(twips.top()),
                             std::max(0, pixelsX(twips.width())),
                             std::max(0, pixelsY(twips.height())));
        // A window's position is not compared, because apply moves a window only when its left or
        // top was set, so its pixel position can differ from the stored twips.
        const bool positionKnown = widget.isWindow() || expected.topLeft() == pixels.topLeft();
        if (positionKnown && expected.size() == pixels.size())
            return {float(twips.left()), float(twips.top()), float(twips.width()),
                    float(twips.height())};
    }
    // Without usable stored bounds, the pixels are scaled back: a widget 100 pixels wide at 15
    // twips per pixel reads as 1500 twips.
    return {float(pixels.left() * m_twipsPerPixelX), float(pixels.top() * m_twipsPerPixelY),
            float(pixels.width() * m_twipsPerPixelX), float(pixels.height() * m_twipsPerPixelY)};
}

void TwipsPlacer::setBounds(QWidget &widget, const TwipsRect &bounds) const
{
    apply(widget, bounds, LeftEdge | TopEdge | WidthEdge | HeightEdge);
}

void TwipsPlacer::setLeft(QWidget &widget, float left) const
{
    // Starting from bounds() keeps the other three fields exact when they are still valid for the
    // current geometry.
    TwipsRect rect = bounds(widget);
    rect.left = left;
    apply(widget, rect, LeftEdge);
}

void TwipsPlacer::setTop(QWidget &widget, float top) const
{
    TwipsRect rect = bounds(widget);
    rect.top = top;
    apply(widget, rect, TopEdge);
}

void TwipsPlacer::setWidth(QWidget &widget, float width) const
{
    TwipsRect rect = bounds(widget);
    rect.width = width;
    apply(widget, rect, WidthEdge);
}

void TwipsPlacer::setHeight(QWidget &widget, float height) const
{
    TwipsRect rect = bounds(widget);
    rect.height = height;
    apply(widget, rect, HeightEdge);
}

void TwipsPlacer::apply(QWidget &widget, const TwipsRect &bounds, int changed) const
{
    // The property keeps all four fields, even for a window where only some of them reach the
    // geometry.
    widget.setProperty(boundsProperty, QRectF(bounds.left, bounds.top, bounds.width, bounds.height));
    // A negative width or height in twips becomes a zero size.
    const int width = std::max(0, pixelsX(bounds.width));
    const int height = std::max(0, pixelsY(bounds.height));
    if (!widget.isWindow()) {
        widget.setGeometry(pixelsX(bounds.left), pixelsY(bounds.top), width, height);
        return;
    }
    // A window is only moved when its position is set: its size alone leaves the position
    // to the window manager.
    if (changed & (WidthEdge | HeightEdge))
        widget.resize(width, height);
    // setBounds passes all four flags, so a window is first resized and then moved.
    if (changed & (LeftEdge | TopEdge))
        widget.move(pixelsX(bounds.left), pixelsY(bounds.top));
}
