#pragma once

#include "screen.h"

// A screen of a fixed size in twips at 15 twips a pixel (96 dots per inch).
class FakeScreen : public Screen
{
public:
    FakeScreen(double widthTwips = 9600, double heightTwips = 7200)
        : m_width(widthTwips)
        , m_height(heightTwips)
    {
    }

    double widthTwips() const override { return m_width; }
    double heightTwips() const override { return m_height; }
    double twipsPerPixelX() const override { return 15; }
    double twipsPerPixelY() const override { return 15; }

private:
    double m_width;
    double m_height;
};
