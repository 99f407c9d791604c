#pragma once

#include <QColor>
#include <QString>

// A picture area that graphs are drawn on, in user coordinates: x runs from 0 at the left edge
// to the scale width at the right edge, y from 0 at the top edge to the scale height at the
// bottom edge. Lines and text start from a current position, as on a pen plotter.
class DrawingSurface
{
public:
    // Dash patterns of the pen, numbered as the graph settings store them.
    enum DashStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4 };

    // Where the current position goes after a text is printed.
    enum class PrintEnd {
        Continue, // right by the width of the text
        NewLine, // to x = 0 and one text line down
    };

    virtual ~DrawingSurface() = default;

    // Erases all drawing in the background colour; the current position becomes (0, 0).
    virtual void clear() = 0;

    // The user scale. A width or height of 0, or one that is not finite, is refused: the call
    // returns false and the scale stays as it was.
    virtual bool setScaleWidth(float width) = 0;
    virtual bool setScaleHeight(float height) = 0;
    virtual float scaleWidth() const = 0;
    virtual float scaleHeight() const = 0;

    // Fills the whole surface with the colour; earlier drawing is erased.
    virtual void setBackgroundColor(const QColor &color) = 0;

    // The pen of the lines: a width in pixels (at least 1) and a dash style. A value outside
    // those is refused with false.
    virtual bool setPenWidth(int pixels) = 0;
    virtual bool setDashStyle(int style) = 0;

    // A segment with the current pen; the current position becomes its end point.
    virtual void line(float x1, float y1, float x2, float y2, const QColor &color) = 0;
    // The same, from the current position.
    virtual void lineTo(float x2, float y2, const QColor &color) = 0;

    virtual float currentX() const = 0;
    virtual float currentY() const = 0;
    virtual void setCurrentX(float x) = 0;
    virtual void setCurrentY(float y) = 0;

    // Draws the text with its top left corner at the current position, in the current font and
    // the surface's text colour.
    virtual void print(const QString &text, PrintEnd end) = 0;

    virtual QString fontName() const = 0;
    virtual void setFontName(const QString &name) = 0;
    virtual float fontSize() const = 0; // points
    virtual void setFontSize(float points) = 0;
    virtual bool fontBold() const = 0;
    virtual void setFontBold(bool bold) = 0;

    // The size of a text in the current font, in user units.
    virtual float textWidth(const QString &text) const = 0;
    virtual float textHeight() const = 0;
};
