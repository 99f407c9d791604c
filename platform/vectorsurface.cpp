#include "vectorsurface.h"

#include <QPainter>
#include <QRawFont>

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
    // The document names the painter's font on every group, lines too.
    m_painter.setFont(drawingFont(m_painter.font()));
}

void VectorSurface::paint(const std::function<void(QPainter &)> &paintOn)
{
    // Each operation sets the pen or font it needs. Saving and restoring the painter around it
    // would start a new group of the document for every segment of a line.
    paintOn(m_painter);
}

void VectorSurface::fill(const QColor &color)
{
    m_painter.fillRect(QRect(QPoint(0, 0), m_pixels), color);
}

QFont VectorSurface::drawingFont(const QFont &font) const
{
    // The document names the family the screen draws with ("MS Sans Serif" is drawn in an
    // installed sans), so that a viewer finds it and the text takes the same room.
    const QString family = QRawFont::fromFont(font).familyName();
    QFont drawn(font);
    if (!family.isEmpty())
        drawn.setFamily(family);
    return drawn;
}
