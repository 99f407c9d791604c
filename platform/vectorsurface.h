#pragma once

#include "paintedsurface.h"

#include <QImage>

// A painted surface on the painter of a vector document (an SVG or PDF file being written)
// whose device spans the picture's size in pixels at the given resolution. Lines and text go
// to the document as lines and text.
class VectorSurface : public PaintedSurface
{
public:
    VectorSurface(QPainter &painter, QSize pixels, int dotsPerMeterX, int dotsPerMeterY);

protected:
    QSize pictureSize() const override { return m_pixels; }
    const QPaintDevice &fontDevice() const override { return m_fontDevice; }
    void paint(const std::function<void(QPainter &)> &paintOn) override;
    void fill(const QColor &color) override;
    QFont drawingFont(const QFont &font) const override;

private:
    QPainter &m_painter;
    QSize m_pixels;
    // Measures text as the screen's picture does, so that text takes the same room.
    QImage m_fontDevice;
};
