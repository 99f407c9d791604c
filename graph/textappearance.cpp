#include "textappearance.h"

#include "palette.h"

#include <QPlainTextEdit>

void applyTextColors(QPlainTextEdit &pane, const TextAppearance &text)
{
    QPalette colors = pane.palette();
    const QColor back = paletteColor(text.TextBackColorIndex);
    const QColor fore = paletteColor(text.TextForeColorIndex);
    // Every colour group alike, so the pane keeps its colours when it loses the focus or is
    // disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colors.setColor(group, QPalette::Base, back);
        colors.setColor(group, QPalette::Text, fore);
    }
    pane.setPalette(colors);
}
