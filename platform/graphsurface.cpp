/*
 * Shows a picture kept in images that outlive each paint event. Every PaintedSurface operation
 * reaches paint(), which first fits the images to the widget. It then runs the same painting on
 * the logical-size image and, on a scaled screen, on the device-resolution one. paintEvent only
 * copies screenImage() onto the widget, and drawVector replays the kept operations into a
 * VectorSurface of the logical size and resolution.
 */
#include "graphsurface.h"

#include "vectorsurface.h"

#include <QPainter>
#include <QtMath>

namespace {

QImage blankImage(QSize pixels, qreal ratio, int dotsPerMeterX, int dotsPerMeterY,
                  const QColor &background)
{
    // RGB32 has no alpha, so a filled image is opaque, which the opaque-paint attribute set in the
    // constructor depends on.
    QImage image(pixels, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    // Point sizes of the fonts turn into as many pixels as on the screen.
    image.setDotsPerMeterX(dotsPerMeterX);
    image.setDotsPerMeterY(dotsPerMeterY);
    image.fill(background);
    return image;
}

} // namespace

// The starting scale is the widget's size in pixels, at least 1 by 1, so one user unit starts as
// one logical pixel.
GraphSurface::GraphSurface(QWidget *parent)
    : QWidget(parent)
    , PaintedSurface(palette().color(QPalette::Window), font(), size().expandedTo(QSize(1, 1)))
{
    // paintEvent covers the whole widget with the image, so Qt need not erase it first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fitImages();
}

qreal GraphSurface::pixelRatio() const
{
    return devicePixelRatioF();
}

QSize GraphSurface::pictureSize() const
{
    return size().expandedTo(QSize(1, 1));
}

// Keeps the images at the widget's size and the screen's pixel ratio. What was drawn stays in
// the top left corner; a larger image is filled with the background colour.
void GraphSurface::fitImages()
{
    const QSize logical = pictureSize();
    const qreal ratio = pixelRatio();
    const bool oneToOne = qFuzzyCompare(ratio, 1.0);
    // Nothing to do when the logical image has the widget's size and the screen image exists
    // exactly when the ratio is not 1, at that ratio.
    if (m_image.size() == logical
        && (oneToOne ? m_screenImage.isNull()
                     : !m_screenImage.isNull()
                    && qFuzzyCompare(m_screenImage.devicePixelRatio(), ratio)))
        return;

    // Dots per metre from dots per inch at 0.0254 metres an inch: 96 dpi gives 3780.
    const int dpmX = qRound(logicalDpiX() / 0.0254);
    const int dpmY = qRound(logicalDpiY() / 0.0254);
    if (m_image.size() != logical) {
        QImage image = blankImage(logical, 1.0, dpmX, dpmY, background());
        if (!m_image.isNull())
            QPainter(&image).drawImage(QPoint(0, 0), m_image);
        m_image = image;
    }
    if (oneToOne) {
        m_screenImage = QImage();
    } else {
        // Device size rounds up: at ratio 1.5 a 101-pixel width gives 152 device pixels.
        QImage screen
            = blankImage(QSize(qCeil(logical.width() * ratio), qCeil(logical.height() * ratio)),
                         ratio, dpmX, dpmY, background());
        // The old screen image keeps its sharper pixels; only on leaving a ratio of 1 does it
        // start from the logical image.
        QPainter(&screen).drawImage(QPoint(0, 0), m_screenImage.isNull() ? m_image : m_screenImage);
        m_screenImage = screen;
    }
}

void GraphSurface::paint(const std::function<void(QPainter &)> &paintOn)
{
    fitImages();
    // Both images get the same painting, which keeps image() and what the widget shows alike.
    for (QImage *image : {&m_image, &m_screenImage}) {
        if (image->isNull())
            continue;
        QPainter painter(image);
        paintOn(painter);
    }
    // Set even when a line was clipped away entirely.
    m_hasGraph = true;
    update();
}

void GraphSurface::fill(const QColor &color)
{
    fitImages();
    m_image.fill(color);
    if (!m_screenImage.isNull())
        m_screenImage.fill(color);
    update();
}

void GraphSurface::clear()
{
    // The base fills with the background and forgets the kept operations; hasGraph turns false
    // after that.
    PaintedSurface::clear();
    m_hasGraph = false;
}

void GraphSurface::setBackgroundColor(const QColor &color)
{
    PaintedSurface::setBackgroundColor(color);
    // A background colour fills the whole picture, so it counts as something drawn.
    m_hasGraph = true;
}

void GraphSurface::drawVector(QPainter &painter) const
{
    // The vector surface has the logical image's size and resolution, so scale and font sizes map
    // as they did on screen.
    VectorSurface vector(painter, m_image.size(), m_image.dotsPerMeterX(), m_image.dotsPerMeterY());
    replay(vector);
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
