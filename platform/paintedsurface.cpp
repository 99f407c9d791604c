/*
 * Turns DrawingSurface calls into painter work in pixels and records each call so that it can be
 * run again. Every public operation first keeps a lambda that repeats it, then updates m_state
 * (scale, pen, font, current position) and paints through the subclass's paint(). replay() resets
 * a target to m_start, the state at the last clear, and calls the kept lambdas on it in order.
 * Because they call the target's own public methods, the target records them again and ends with
 * the same list.
 */
#include "paintedsurface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace {

Qt::PenStyle penStyle(int dashStyle)
{
    // Values outside the dash styles draw solid; setDashStyle already refuses them.
    switch (dashStyle) {
    case DrawingSurface::Dash:
        return Qt::DashLine;
    case DrawingSurface::Dot:
        return Qt::DotLine;
    case DrawingSurface::DashDot:
        return Qt::DashDotLine;
    case DrawingSurface::DashDotDot:
        return Qt::DashDotDotLine;
    default:
        return Qt::SolidLine;
    }
}

// Cuts a segment down to its part inside the rectangle (Cohen and Sutherland). The toolkit
// drops a line with an end point millions of pixels away, as a data point far outside the
// graph's range gives, though part of it may be in the picture. Each cut is measured from the
// other end, which keeps it exact when that end lies in the picture. False when nothing of the
// segment is inside.
bool clipSegment(QPointF &from, QPointF &to, const QRectF &rect)
{
    // Bit flags: a point can lie past one horizontal and one vertical side at once.
    enum Side { Left = 1, Right = 2, Top = 4, Bottom = 8 };
    auto sides = [&rect](const QPointF &point) {
        int outside = 0;
        if (point.x() < rect.left())
            outside |= Left;
        else if (point.x() > rect.right())
            outside |= Right;
        if (point.y() < rect.top())
            outside |= Top;
        else if (point.y() > rect.bottom())
            outside |= Bottom;
        return outside;
    };
    // NaN or infinite ends cannot be cut, so such a segment is not drawn at all.
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x())
        || !std::isfinite(to.y()))
        return false;
    // Each end is cut at most twice.
    for (int cut = 0; cut <= 4; ++cut) {
        // Both ends inside: the segment, cut or not, is drawn.
        const int fromSides = sides(from);
        const int toSides = sides(to);
        if ((fromSides | toSides) == 0)
            return true;
        // Both ends past the same side: no part can cross the rectangle.
        if ((fromSides & toSides) != 0)
            return false;
        // One outside end is moved per step onto the edge it lies past, top or bottom before left
        // or right; a point still outside is cut again in the next step.
        QPointF &end = fromSides != 0 ? from : to;
        const QPointF other = fromSides != 0 ? to : from;
        const int outside = fromSides != 0 ? fromSides : toSides;
        const double dx = end.x() - other.x();
        const double dy = end.y() - other.y();
        if (outside & (Top | Bottom)) {
            const double y = outside & Top ? rect.top() : rect.bottom();
            // The division is by a non-zero dy: the other end is not past the same edge, so it
            // lies at another height. With rect 0 to 100 and ends (50,50) and (50,250), y becomes
            // 100 and x stays 50.
            end = QPointF(other.x() + dx * (y - other.y()) / dy, y);
        } else {
            const double x = outside & Left ? rect.left() : rect.right();
            end = QPointF(x, other.y() + dy * (x - other.x()) / dx);
        }
    }
    return false;
}

} // namespace

// m_start copies the first state, so a replay before any clear starts from construction.
PaintedSurface::PaintedSurface(const QColor &background, const QFont &font, QSizeF scale)
{
    m_state.background = background;
    m_state.font = font;
    m_state.scaleWidth = float(scale.width());
    m_state.scaleHeight = float(scale.height());
    m_start = m_state;
}

void PaintedSurface::keep(std::function<void(PaintedSurface &)> operation)
{
    m_operations.push_back(std::move(operation));
}

void PaintedSurface::replay(PaintedSurface &target) const
{
    // The target takes this surface's start as its state and start, its own record is emptied, and
    // the background fill wipes what it showed.
    target.m_state = m_start;
    target.m_start = m_start;
    target.m_operations.clear();
    target.fill(m_start.background);
    for (const auto &operation : m_operations)
        operation(target);
}

QPointF PaintedSurface::toPixels(float x, float y) const
{
    // User units to pixels: with scaleWidth 200 on a picture 400 pixels wide, x = 50 gives 100; a
    // negative scale sends positive coordinates to negative pixels.
    const QSize pixels = pictureSize();
    return {double(x) * pixels.width() / m_state.scaleWidth,
            double(y) * pixels.height() / m_state.scaleHeight};
}

void PaintedSurface::clear()
{
    // Pen, font, scale and background stay; only the position returns to 0,0, and that state
    // becomes the start for replay.
    fill(m_state.background);
    m_state.currentX = 0;
    m_state.currentY = 0;
    m_start = m_state;
    m_operations.clear();
}

bool PaintedSurface::setScaleWidth(float width)
{
    // Kept before the check, so a refused call is recorded too and is refused again on replay; a
    // zero or non-finite width leaves the scale as it was.
    keep([=](PaintedSurface &surface) { surface.setScaleWidth(width); });
    if (width == 0 || !std::isfinite(width))
        return false;
    m_state.scaleWidth = width;
    return true;
}

bool PaintedSurface::setScaleHeight(float height)
{
    keep([=](PaintedSurface &surface) { surface.setScaleHeight(height); });
    if (height == 0 || !std::isfinite(height))
        return false;
    m_state.scaleHeight = height;
    return true;
}

void PaintedSurface::setBackgroundColor(const QColor &color)
{
    keep([=](PaintedSurface &surface) { surface.setBackgroundColor(color); });
    // The fill wipes everything drawn so far; earlier kept operations still replay and are wiped
    // again.
    m_state.background = color;
    fill(color);
}

bool PaintedSurface::setPenWidth(int pixels)
{
    keep([=](PaintedSurface &surface) { surface.setPenWidth(pixels); });
    // Widths below one pixel are refused, and the pen keeps its width.
    if (pixels < 1)
        return false;
    m_state.penWidth = pixels;
    return true;
}

bool PaintedSurface::setDashStyle(int style)
{
    keep([=](PaintedSurface &surface) { surface.setDashStyle(style); });
    if (style < Solid || style > DashDotDot)
        return false;
    m_state.dashStyle = style;
    return true;
}

void PaintedSurface::line(float x1, float y1, float x2, float y2, const QColor &color)
{
    keep([=](PaintedSurface &surface) { surface.line(x1, y1, x2, y2, color); });
    QPointF from = toPixels(x1, y1);
    QPointF to = toPixels(x2, y2);
    // The clip rectangle reaches past the picture by the pen width plus two, so a cut end lies out
    // of sight rather than on the edge.
    const qreal margin = m_state.penWidth + 2;
    const bool visible = clipSegment(
        from, to,
        QRectF(QPointF(0, 0), QSizeF(pictureSize())).adjusted(-margin, -margin, margin, margin));
    // Flat caps keep dashes their length and dots round at every width.
    const QPen pen(color, m_state.penWidth, penStyle(m_state.dashStyle), Qt::FlatCap,
                   Qt::MiterJoin);
    // Painting is asked for even when clipping left nothing, so the subclass still sees the call.
    paint([&](QPainter &painter) {
        if (visible) {
            painter.setPen(pen);
            painter.drawLine(from, to);
        }
    });
    // The end point stands as given: the operation kept above already holds it.
    m_state.currentX = x2;
    m_state.currentY = y2;
}

void PaintedSurface::lineTo(float x2, float y2, const QColor &color)
{
    // Starts at the current position, which line() then moves to the end point.
    line(m_state.currentX, m_state.currentY, x2, y2, color);
}

void PaintedSurface::setCurrentX(float x)
{
    keep([=](PaintedSurface &surface) { surface.setCurrentX(x); });
    m_state.currentX = x;
}

void PaintedSurface::setCurrentY(float y)
{
    keep([=](PaintedSurface &surface) { surface.setCurrentY(y); });
    m_state.currentY = y;
}

void PaintedSurface::print(const QString &text, PrintEnd end)
{
    keep([=](PaintedSurface &surface) { surface.print(text, end); });
    // The current position is the text's top left corner; drawText takes a baseline, hence the
    // ascent added below.
    const QPointF topLeft = toPixels(m_state.currentX, m_state.currentY);
    const qreal ascent = QFontMetricsF(m_state.font, &fontDevice()).ascent();
    // Text that starts a million pixels away cannot reach the picture; the toolkit is not
    // asked to place it.
    const bool near = std::abs(topLeft.x()) < 1e6 && std::abs(topLeft.y()) < 1e6;
    paint([&](QPainter &painter) {
        if (near) {
            painter.setFont(drawingFont(m_state.font));
            painter.setPen(m_textColor);
            painter.drawText(QPointF(topLeft.x(), topLeft.y() + ascent), text);
        }
    });
    // Continue moves right by the text's width in user units; any other end starts a new line at x
    // 0, one text height lower.
    if (end == PrintEnd::Continue) {
        m_state.currentX += textWidth(text);
    } else {
        m_state.currentX = 0;
        m_state.currentY += textHeight();
    }
}

QString PaintedSurface::fontName() const
{
    return m_state.font.family();
}

void PaintedSurface::setFontName(const QString &name)
{
    keep([=](PaintedSurface &surface) { surface.setFontName(name); });
    m_state.font.setFamily(name);
}

float PaintedSurface::fontSize() const
{
    return float(m_state.font.pointSizeF());
}

void PaintedSurface::setFontSize(float points)
{
    keep([=](PaintedSurface &surface) { surface.setFontSize(points); });
    // Zero, negative or non-finite sizes are kept but leave the font size alone.
    if (points > 0 && std::isfinite(points))
        m_state.font.setPointSizeF(points);
}

bool PaintedSurface::fontBold() const
{
    return m_state.font.bold();
}

void PaintedSurface::setFontBold(bool bold)
{
    keep([=](PaintedSurface &surface) { surface.setFontBold(bold); });
    m_state.font.setBold(bold);
}

float PaintedSurface::textWidth(const QString &text) const
{
    const qreal pixels = QFontMetricsF(m_state.font, &fontDevice()).horizontalAdvance(text);
    // Pixels back to user units: 40 pixels on a 400-pixel-wide picture with scaleWidth 200 gives
    // 20.
    return float(pixels * m_state.scaleWidth / pictureSize().width());
}

float PaintedSurface::textHeight() const
{
    // Line height, ascent plus descent, converted like textWidth but along the vertical scale.
    const qreal pixels = QFontMetricsF(m_state.font, &fontDevice()).height();
    return float(pixels * m_state.scaleHeight / pictureSize().height());
}
