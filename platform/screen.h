#pragma once

// The screen the main window is stretched to, measured in twips (1/1440 inch).
class Screen
{
public:
    virtual ~Screen() = default;

    virtual double widthTwips() const = 0;
    virtual double heightTwips() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
};
