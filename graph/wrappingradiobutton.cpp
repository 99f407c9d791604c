/*
 * Draws a radio button whose caption wraps onto further lines: the style paints only the
 * indicator, and the caption is then drawn wrapped into the style's contents rectangle. The size
 * hint keeps the current width and asks for as much height as the wrapped caption needs.
 */
#include "wrappingradiobutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int CaptionFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

} // namespace

WrappingRadioButton::WrappingRadioButton(const QString &text, QWidget *parent)
    : QRadioButton(text, parent)
{
}

QRect WrappingRadioButton::captionRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
}

QSize WrappingRadioButton::sizeHint() const
{
    // As wide as the button was made, as tall as the wrapped caption needs.
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, &option, this)
            + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, &option, this);
    // Clamped to at least one pixel so that a button narrower than its indicator still gets a
    // valid wrapping width.
    const int textWidth = qMax(1, width() - indicator);
    const QRect text
            = fontMetrics().boundingRect(QRect(0, 0, textWidth, 0), CaptionFlags, this->text());
    return {width(), qMax(text.height(), QRadioButton::sizeHint().height())};
}

QSize WrappingRadioButton::minimumSizeHint() const
{
    // A width of zero lets a layout narrow the button, since the caption wraps instead.
    return {0, QRadioButton::minimumSizeHint().height()};
}

void WrappingRadioButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the indicator; the caption and its focus frame are drawn wrapped.
    option.text.clear();
    // Without the focus state the style draws no frame of its own around the empty caption.
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_RadioButton, option);
    const QRect area = captionRect();
    painter.drawItemText(area, CaptionFlags, option.palette, isEnabled(), caption,
                         QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The frame hugs the wrapped text, padded slightly and kept inside the button.
        focus.rect = fontMetrics()
                             .boundingRect(area, CaptionFlags, caption)
                             .adjusted(-2, -1, 2, 1)
                             .intersected(rect());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool WrappingRadioButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}
