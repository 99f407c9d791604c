/*
 * Maps a colour index to its RGB value and gives the sixteen colour names. Both tables are in the
 * same order, so a position in the name list is the index that paletteColor takes.
 */
#include "palette.h"

#include <array>

namespace {

// The sixteen entries let the low four bits of any int select one of them.
constexpr std::array<QRgb, 16> rgb = {
        qRgb(0, 0, 0),       qRgb(0, 0, 128),   qRgb(0, 128, 0),   qRgb(0, 128, 128),
        qRgb(128, 0, 0),     qRgb(128, 0, 128), qRgb(128, 128, 0), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(0, 0, 255),   qRgb(0, 255, 0),   qRgb(0, 255, 255),
        qRgb(255, 0, 0),     qRgb(255, 0, 255), qRgb(255, 255, 0), qRgb(255, 255, 255),
};

} // namespace

// Index 17 keeps 1, and index -1 keeps 15 because the mask works on two's-complement bits, so no
// index reads outside the array.
QColor paletteColor(int index)
{
    // An index outside the palette keeps its low four bits, as the classic palette function did.
    return QColor(rgb[static_cast<std::size_t>(index & 15)]);
}

const QStringList &colorNames()
{
    // The list is built on the first call and shared with every caller through the returned
    // reference.
    static const QStringList names = {
            QStringLiteral("black"),         QStringLiteral("Blue"),
            QStringLiteral("Green"),         QStringLiteral("Cyan"),
            QStringLiteral("Red"),           QStringLiteral("Magenta"),
            QStringLiteral("Yellow"),        QStringLiteral("White"),
            QStringLiteral("Grey"),          QStringLiteral("Light Blue"),
            QStringLiteral("Light Green"),   QStringLiteral("Light Cyan"),
            QStringLiteral("Light Red"),     QStringLiteral("Light Magenta"),
            QStringLiteral("Light Yellow"),  QStringLiteral("Light White"),
    };
    return names;
}
