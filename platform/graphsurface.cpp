#include "graphsurface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QtMath>

#include <cmath>

namespace {

Qt::PenStyle penStyle(int dashStyle)
{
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

QImage blankImage(QSize pixels, qreal ratio, int dotsPerMeterX, int dotsPerMeterY,
                  const QColor &background)
{
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Point sizes of the fonts turn into as many pixels as on the screen.
    image.setDotsPerMeterX(dotsPerMeterX);
    image.setDotsPerMeterY(dotsPerMeterY);
    image.fill(background);
    return image;
}

// Cuts a segment down to its part inside the rectangle (Cohen and Sutherland). The toolkit
// drops a line with an end point millions of pixels away, as a data point far outside the
// graph's range gives, though part of it may be in the picture. Each cut is measured from the
// other end, which keeps it exact when that end lies in the picture. False when nothing of the
// segment is inside.
bool clipSegment(QPointF &from, QPointF &to, const QRectF &rect)
{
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
    if (!std::isfinite(from.x()) || !std::isfinite(from.y()) || !std::isfinite(to.x())
        || !std::isfinite(to.y()))
        return false;
    // Each end is cut at most twice.
    for (int cut = 0; cut <= 4; ++cut) {
        const int fromSides = sides(from);
        const int toSides = sides(to);
        if ((fromSides | toSides) == 0)
            return true;
        if ((fromSides & toSides) != 0)
            return false;
        QPointF &end = fromSides != 0 ? from : to;
        const QPointF other = fromSides != 0 ? to : from;
        const int outside = fromSides != 0 ? fromSides : toSides;
        const double dx = end.x() - other.x();
        const double dy = end.y() - other.y();
        if (outside & (Top | Bottom)) {
            const double y = outside & Top ? rect.top() : rect.bottom();
            end = QPointF(other.x() + dx * (y - other.y()) / dy, y);
        } else {
            const double x = outside & Left ? rect.left() : rect.right();
            end = QPointF(x, other.y() + dy * (x - other.x()) / dx);
        }
    }
    return false;
}

} // namespace

GraphSurface::GraphSurface(QWidget *parent)
    : QWidget(parent)
    , m_background(palette().color(QPalette::Window))
    , m_font(font())
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitImages();
    m_scaleWidth = float(m_image.width());
    m_scaleHeight = float(m_image.height());
}

qreal GraphSurface::pixelRatio() const
{
    return devicePixelRatioF();
}

// Keeps the images at the widget's size and the screen's pixel ratio. What was drawn stays in
// the top left corner; a larger image is filled with the background colour.
void GraphSurface::fitImages()
{
    const QSize logical = size().expandedTo(QSize(1, 1));
    const qreal ratio = pixelRatio();
    const bool oneToOne = qFuzzyCompare(ratio, 1.0);
    if (m_image.size() == logical
        && (oneToOne ? m_screenImage.isNull()
                     : !m_screenImage.isNull()
                    && qFuzzyCompare(m_screenImage.devicePixelRatio(), ratio)))
        return;

    const int dpmX = qRound(logicalDpiX() / 0.0254);
    const int dpmY = qRound(logicalDpiY() / 0.0254);
    if (m_image.size() != logical) {
        QImage image = blankImage(logical, 1.0, dpmX, dpmY, m_background);
        if (!m_image.isNull())
            QPainter(&image).drawImage(QPoint(0, 0), m_image);
        m_image = image;
    }
    if (oneToOne) {
        m_screenImage = QImage();
    } else {
        QImage screen
            = blankImage(QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)),
                         ratio, dpmX, dpmY, m_background);
        QPainter(&screen).drawImage(QPoint(0, 0), m_screenImage.isNull() ? m_image : m_screenImage);
        m_screenImage = screen;
    }
}

template<class Paint> void GraphSurface::paint(const Paint &paintOn)
{
    fitImages();
    for (QImage *image : {&m_image, &m_screenImage}) {
        if (image->isNull())
            continue;
        QPainter painter(image);
        paintOn(painter);
    }
    m_hasGraph = true;
    update();
}

QPointF GraphSurface::toPixels(float x, float y) const
{
    return {double(x) * m_image.width() / m_scaleWidth,
            double(y) * m_image.height() / m_scaleHeight};
}

void GraphSurface::fillImages(const QColor &color)
{
    fitImages();
    m_image.fill(color);
    if (!m_screenImage.isNull())
        m_screenImage.fill(color);
    update();
}

void GraphSurface::clear()
{
    fillImages(m_background);
    m_currentX = 0;
    m_currentY = 0;
    m_hasGraph = false;
}

bool GraphSurface::setScaleWidth(float width)
{
    if (width == 0 || !std::isfinite(width))
        return false;
    m_scaleWidth = width;
    return true;
}

bool GraphSurface::setScaleHeight(float height)
{
    if (height == 0 || !std::isfinite(height))
        return false;
    m_scaleHeight = height;
    return true;
}

void GraphSurface::setBackgroundColor(const QColor &color)
{
    m_background = color;
    fillImages(color);
    m_hasGraph = true;
}

bool GraphSurface::setPenWidth(int pixels)
{
    if (pixels < 1)
        return false;
    m_penWidth = pixels;
    return true;
}

bool GraphSurface::setDashStyle(int style)
{
    if (style < Solid || style > DashDotDot)
        return false;
    m_dashStyle = style;
    return true;
}

void GraphSurface::line(float x1, float y1, float x2, float y2, const QColor &color)
{
    fitImages();
    QPointF from = toPixels(x1, y1);
    QPointF to = toPixels(x2, y2);
    const qreal margin = m_penWidth + 2;
    const bool visible = clipSegment(
        from, to,
        QRectF(QPointF(0, 0), QSizeF(m_image.size())).adjusted(-margin, -margin, margin, margin));
    // Flat caps keep dashes their length and dots round at every width.
    const QPen pen(color, m_penWidth, penStyle(m_dashStyle), Qt::FlatCap, Qt::MiterJoin);
    paint([&](QPainter &painter) {
        if (visible) {
            painter.setPen(pen);
            painter.drawLine(from, to);
        }
    });
    m_currentX = x2;
    m_currentY = y2;
}

void GraphSurface::lineTo(float x2, float y2, const QColor &color)
{
    line(m_currentX, m_currentY, x2, y2, color);
}

void GraphSurface::print(const QString &text, PrintEnd end)
{
    fitImages();
    const QPointF topLeft = toPixels(m_currentX, m_currentY);
    const qreal ascent = QFontMetricsF(m_font, &m_image).ascent();
    // Text that starts a million pixels away cannot reach the picture; the toolkit is not
    // asked to place it.
    const bool near = std::abs(topLeft.x()) < 1e6 && std::abs(topLeft.y()) < 1e6;
    paint([&](QPainter &painter) {
        if (near) {
            painter.setFont(m_font);
            painter.setPen(m_textColor);
            painter.drawText(QPointF(topLeft.x(), topLeft.y() + ascent), text);
        }
    });
    if (end == PrintEnd::Continue) {
        m_currentX += textWidth(text);
    } else {
        m_currentX = 0;
        m_currentY += textHeight();
    }
}

QString GraphSurface::fontName() const
{
    return m_font.family();
}

void GraphSurface::setFontName(const QString &name)
{
    m_font.setFamily(name);
}

float GraphSurface::fontSize() const
{
    return float(m_font.pointSizeF());
}

void GraphSurface::setFontSize(float points)
{
    if (points > 0 && std::isfinite(points))
        m_font.setPointSizeF(points);
}

bool GraphSurface::fontBold() const
{
    return m_font.bold();
}

void GraphSurface::setFontBold(bool bold)
{
    m_font.setBold(bold);
}

float GraphSurface::textWidth(const QString &text) const
{
    const qreal pixels = QFontMetricsF(m_font, &m_image).horizontalAdvance(text);
    return float(pixels * m_scaleWidth / m_image.width());
}

float GraphSurface::textHeight() const
{
    const qreal pixels = QFontMetricsF(m_font, &m_image).height();
    return float(pixels * m_scaleHeight / m_image.height());
}

void GraphSurface::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), screenImage());
}

void GraphSurface::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitImages();
}
