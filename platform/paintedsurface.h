#pragma once

#include "drawingsurface.h"

#include <QColor>
#include <QFont>
#include <QSize>

#include <functional>
#include <vector>

class QPainter;
class QPaintDevice;

// The drawing operations done with a painter on a picture of a given size in pixels: the
// user scale, the pen, the clipping of far-away lines and the text placed by its top left
// corner. The graph surface paints its images this way, and a vector document (SVG, PDF) is
// painted the same way, so both show one picture.
//
// The surface keeps the operations asked of it since it was last cleared, with the pen, font
// and scale in force then: drawing them again on another painted surface gives the picture
// exactly as it was drawn, whatever has changed in the program since.
class PaintedSurface : public DrawingSurface
{
public:
    PaintedSurface(const QColor &background, const QFont &font, QSizeF scale);

    // Draws the operations kept since the last clear on 'target', which starts from the pen,
    // font, scale and background in force at that clear.
    void replay(PaintedSurface &target) const;

    void clear() override;
    bool setScaleWidth(float width) override;
    bool setScaleHeight(float height) override;
    float scaleWidth() const override { return m_state.scaleWidth; }
    float scaleHeight() const override { return m_state.scaleHeight; }
    void setBackgroundColor(const QColor &color) override;
    bool setPenWidth(int pixels) override;
    bool setDashStyle(int style) override;
    void line(float x1, float y1, float x2, float y2, const QColor &color) override;
    void lineTo(float x2, float y2, const QColor &color) override;
    float currentX() const override { return m_state.currentX; }
    float currentY() const override { return m_state.currentY; }
    void setCurrentX(float x) override;
    void setCurrentY(float y) override;
    void print(const QString &text, PrintEnd end) override;
    QString fontName() const override;
    void setFontName(const QString &name) override;
    float fontSize() const override;
    void setFontSize(float points) override;
    bool fontBold() const override;
    void setFontBold(bool bold) override;
    float textWidth(const QString &text) const override;
    float textHeight() const override;

protected:
    // The picture's size in pixels; user coordinates span it.
    virtual QSize pictureSize() const = 0;
    // The device whose resolution turns font points into pixels.
    virtual const QPaintDevice &fontDevice() const = 0;
    // Paints on the picture.
    virtual void paint(const std::function<void(QPainter &)> &paintOn) = 0;
    // Fills the whole picture with a colour.
    virtual void fill(const QColor &color) = 0;
    // The font that text is drawn in, for a font asked for by name.
    virtual QFont drawingFont(const QFont &font) const { return font; }

    const QColor &background() const { return m_state.background; }

private:
    struct State
    {
        QColor background;
        QFont font;
        int penWidth = 1;
        int dashStyle = Solid;
        float scaleWidth = 1;
        float scaleHeight = 1;
        float currentX = 0;
        float currentY = 0;
    };

    QPointF toPixels(float x, float y) const;
    void keep(std::function<void(PaintedSurface &)> operation);

    State m_state;
    const QColor m_textColor = Qt::black;
    State m_start;
    std::vector<std::function<void(PaintedSurface &)>> m_operations;
};
