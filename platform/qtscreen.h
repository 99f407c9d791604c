#pragma once

#include "screen.h"

// The primary screen in logical pixels; with a desktop scale factor the logical resolution
// stays at 96 dots per inch, so a twip keeps its size relative to the interface. Its size is
// the part that windows may take: a desktop panel keeps its own.
class QtScreen : public Screen
{
public:
    double widthTwips() const override;
    double heightTwips() const override;
    double twipsPerPixelX() const override;
    double twipsPerPixelY() const override;
};
