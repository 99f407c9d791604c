#pragma once

#include <QColor>
#include <QStringList>

// The standard 16-colour palette. Colours are stored as indexes everywhere and turned into
// RGB only when they are applied to a control or a drawing.
QColor paletteColor(int index);

// The colour names in index order, as the colour lists show them.
const QStringList &colorNames();
