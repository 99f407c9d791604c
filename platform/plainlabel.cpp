#include "plainlabel.h"

#include "wholetext.h"

#include <QHelpEvent>
#include <QToolTip>

PlainLabel::PlainLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
}

PlainLabel::PlainLabel(QWidget *parent)
    : PlainLabel(QString(), parent)
{
}

bool PlainLabel::isClipped() const
{
    const QRect room
        = contentsRect().marginsRemoved(QMargins(margin(), margin(), margin(), margin()));
    const QSize needed = fontMetrics().size(0, text());
    return needed.width() > room.width() || needed.height() > room.height();
}

bool PlainLabel::event(QEvent *event)
{
    // The tooltip is decided when it is asked for: the text and the size change after the
    // label is made.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto *help = static_cast<QHelpEvent *>(event);
        if (isClipped())
            QToolTip::showText(help->globalPos(), plainToolTip(text()), this, rect());
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(event);
}
