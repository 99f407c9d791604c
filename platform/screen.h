#pragma once

// The screen the main window is stretched to, measured in twips (1/1440 inch): the part of it
// that windows may take, without the desktop's panels.
class Screen
{
public:
    virtual ~Screen() = default;

    virtual double widthTwips() const = 0;
    virtual double heightTwips() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
};
