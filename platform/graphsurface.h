#pragma once

#include "paintedsurface.h"

#include <QImage>
#include <QWidget>

// The graph surface: a persistent image that the program draws into and that the widget
// shows. Saving and printing use the same image.
//
// The image has the widget's size in logical pixels. On a screen with more device pixels than
// logical ones (a desktop scale of 1.5 or 2) every operation is drawn a second time into an
// image at the screen's resolution, which is the one the widget shows, so that lines and text
// stay crisp on screen while the saved picture keeps its on-screen size.
class GraphSurface : public QWidget, public PaintedSurface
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

    // Draws the picture again with the painter of a vector document (SVG, PDF) whose device
    // has the picture's size in pixels: lines and text stay lines and text, at any scale.
    void drawVector(QPainter &painter) const;

    void clear() override;
    void setBackgroundColor(const QColor &color) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    // Device pixels per logical pixel of the screen the widget is on.
    virtual qreal pixelRatio() const;

    QSize pictureSize() const override;
    const QPaintDevice &fontDevice() const override { return m_image; }
    void paint(const std::function<void(QPainter &)> &paintOn) override;
    void fill(const QColor &color) override;

private:
    void fitImages();

    QImage m_image;
    QImage m_screenImage; // null while the screen has one device pixel a logical pixel
    bool m_hasGraph = false;
};
