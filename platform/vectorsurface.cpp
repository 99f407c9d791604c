#include "vectorsurface.h"

#include <QPainter>

namespace {

QImage measuringImage(int dotsPerMeterX, int dotsPerMeterY)
{
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(dotsPerMeterX);
    image.setDotsPerMeterY(dotsPerMeterY);
    return image;
}

} // namespace

VectorSurface::VectorSurface(QPainter &painter, QSize pixels, int dotsPerMeterX, int dotsPerMeterY)
    : PaintedSurface(Qt::white, QFont(), pixels)
    , m_painter(painter)
    , m_pixels(pixels.expandedTo(QSize(1, 1)))
    , m_fontDevice(measuringImage(dotsPerMeterX, dotsPerMeterY))
{
}

void VectorSurface::paint(const std::function<void(QPainter &)> &paintOn)
{
    m_painter.save();
    paintOn(m_painter);
    m_painter.restore();
}

void VectorSurface::fill(const QColor &color)
{
    m_painter.fillRect(QRect(QPoint(0, 0), m_pixels), color);
}
