#pragma once

#include "drawingsurface.h"

#include <QFont>
#include <QImage>
#include <QWidget>

// The graph surface: a persistent image that the program draws into and that the widget
// shows. Saving and printing use the same image.
//
// The image has the widget's size in logical pixels. On a screen with more device pixels than
// logical ones (a desktop scale of 1.5 or 2) every operation is drawn a second time into an
// image at the screen's resolution, which is the one the widget shows, so that lines and text
// stay crisp on screen while the saved picture keeps its on-screen size.
class GraphSurface : public QWidget, public DrawingSurface
{
    Q_OBJECT

public:
    explicit GraphSurface(QWidget *parent = nullptr);

    // The picture as it stands, at the on-screen size in logical pixels: what Save writes
    // and Print prints.
    const QImage &image() const { return m_image; }
    // The picture the widget shows, at the screen's pixel ratio.
    const QImage &screenImage() const { return m_screenImage.isNull() ? m_image : m_screenImage; }

    // Whether anything has been drawn since the surface was last cleared. A cleared surface
    // shows no graph, and there is nothing on it to save.
    bool hasGraph() const { return m_hasGraph; }

    void clear() override;
    bool setScaleWidth(float width) override;
    bool setScaleHeight(float height) override;
    float scaleWidth() const override { return m_scaleWidth; }
    float scaleHeight() const override { return m_scaleHeight; }
    void setBackgroundColor(const QColor &color) override;
    bool setPenWidth(int pixels) override;
    bool setDashStyle(int style) override;
    void line(float x1, float y1, float x2, float y2, const QColor &color) override;
    void lineTo(float x2, float y2, const QColor &color) override;
    float currentX() const override { return m_currentX; }
    float currentY() const override { return m_currentY; }
    void setCurrentX(float x) override { m_currentX = x; }
    void setCurrentY(float y) override { m_currentY = y; }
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
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Device pixels per logical pixel of the screen the widget is on.
    virtual qreal pixelRatio() const;

private:
    void fitImages();
    void fillImages(const QColor &color);
    template<class Paint> void paint(const Paint &paintOn);
    QPointF toPixels(float x, float y) const;

    QImage m_image;
    QImage m_screenImage; // null while the screen has one device pixel a logical pixel
    QColor m_background;
    const QColor m_textColor = Qt::black;
    QFont m_font;
    int m_penWidth = 1;
    int m_dashStyle = Solid;
    float m_scaleWidth = 1;
    float m_scaleHeight = 1;
    float m_currentX = 0;
    float m_currentY = 0;
    bool m_hasGraph = false;
};
