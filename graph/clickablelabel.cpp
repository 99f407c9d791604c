/*
 * Turns a left press and release into clicked(): the press sets m_pressed, and the release clears
 * it and emits only while the label is enabled and the pointer is still inside it.
 */
#include "clickablelabel.h"

#include <QMouseEvent>

ClickableLabel::ClickableLabel(const QString &text, QWidget *parent)
    : PlainLabel(text, parent)
{
    // No EnabledChange comes before construction, so the first cursor is set here.
    updateCursor();
}

void ClickableLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        PlainLabel::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    event->accept();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        PlainLabel::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    event->accept();
    // Like a button, a press that the user drags off the label before releasing is no click.
    if (isEnabled() && rect().contains(event->position().toPoint()))
        emit clicked();
}

void ClickableLabel::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // A disabled widget gets no mouse events, so a release it missed would otherwise count as
        // a click later.
        m_pressed = false;
        updateCursor();
    }
    PlainLabel::changeEvent(event);
}

void ClickableLabel::updateCursor()
{
    if (isEnabled())
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}
