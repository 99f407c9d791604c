#pragma once

#include "plainlabel.h"

// A label that answers a click of the left mouse button, as the line names of the graph
// property dialog do. A disabled label takes no clicks; an enabled one shows a pointing hand.
class ClickableLabel : public PlainLabel
{
    Q_OBJECT

public:
    explicit ClickableLabel(const QString &text, QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void updateCursor();

    bool m_pressed = false;
};
