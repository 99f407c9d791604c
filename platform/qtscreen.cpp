/*
 * Converts the primary screen's logical resolution and available area into twips; when there is no
 * primary screen, each method returns fixed values instead.
 */
#include "qtscreen.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr double twipsPerInch = 1440.0;

const QScreen *primaryScreen()
{
    return QGuiApplication::primaryScreen();
}

} // namespace

double QtScreen::twipsPerPixelX() const
{
    const QScreen *screen = primaryScreen();
    // At 96 logical dots per inch, 1440 / 96 gives 15 twips per pixel, the value returned without
    // a screen.
    return screen ? twipsPerInch / screen->logicalDotsPerInchX() : 15.0;
}

double QtScreen::twipsPerPixelY() const
{
    const QScreen *screen = primaryScreen();
    return screen ? twipsPerInch / screen->logicalDotsPerInchY() : 15.0;
}

double QtScreen::widthTwips() const
{
    const QScreen *screen = primaryScreen();
    return screen ? screen->availableGeometry().width() * twipsPerPixelX() : 9600.0;
}

double QtScreen::heightTwips() const
{
    const QScreen *screen = primaryScreen();
    return screen ? screen->availableGeometry().height() * twipsPerPixelY() : 7200.0;
}
