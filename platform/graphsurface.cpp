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
    const QPointF from = toPixels(x1, y1);
    const QPointF to = toPixels(x2, y2);
    // Flat caps keep dashes their length and dots round at every width.
    const QPen pen(color, m_penWidth, penStyle(m_dashStyle), Qt::FlatCap, Qt::MiterJoin);
    paint([&](QPainter &painter) {
        painter.setPen(pen);
        painter.drawLine(from, to);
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
    paint([&](QPainter &painter) {
        painter.setFont(m_font);
        painter.setPen(m_textColor);
        painter.drawText(QPointF(topLeft.x(), topLeft.y() + ascent), text);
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
