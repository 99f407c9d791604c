#pragma once

#include <QtGlobal>

class QPlainTextEdit;

// How the text pane looks: its colours as palette indexes and its size in points. Font name
// and style are held by the pane itself.
struct TextAppearance
{
    qint16 TextForeColorIndex = 0;
    qint16 TextBackColorIndex = 15;
    qint16 TextFontSize = 12;
};

// Applies both colours of the appearance to the pane, background first.
void applyTextColors(QPlainTextEdit &pane, const TextAppearance &text);
