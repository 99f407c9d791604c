#pragma once

#include <QImage>
#include <QWidget>

// The graph surface: a persistent image that the program draws into and that the widget
// shows. Saving and printing use the same image.
class GraphSurface : public QWidget
{
    Q_OBJECT

public:
    explicit GraphSurface(QWidget *parent = nullptr);

    const QImage &image() const { return m_image; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
};
