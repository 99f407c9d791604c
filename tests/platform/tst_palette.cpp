/*
 * Checks that colorNames holds sixteen names and that sample indexes from both the dark half and
 * the light half give the expected name and the expected RGB value from paletteColor.
 */
#include "palette.h"

#include <gtest/gtest.h>

namespace {

TEST(Palette, IndexesNameTheStandardSixteenColours)
{
    const QStringList &names = colorNames();
    ASSERT_EQ(names.size(), 16);
    struct Row
    {
        int index;
        const char *name;
        QRgb rgb;
    };
    const Row rows[] = {
            {0, "black", qRgb(0, 0, 0)},          {3, "Cyan", qRgb(0, 128, 128)},
            {7, "White", qRgb(192, 192, 192)},    {8, "Grey", qRgb(128, 128, 128)},
            {9, "Light Blue", qRgb(0, 0, 255)},   {11, "Light Cyan", qRgb(0, 255, 255)},
            {14, "Light Yellow", qRgb(255, 255, 0)}, {15, "Light White", qRgb(255, 255, 255)},
    };
    for (const Row &row : rows) {
        // Tags every failure with the index being checked, so a wrong row is named in the output.
        SCOPED_TRACE(row.index);
        EXPECT_EQ(names[row.index], QString::fromLatin1(row.name));
        EXPECT_EQ(paletteColor(row.index).rgb(), row.rgb);
    }
}

} // namespace
