/*
 * Sets the offscreen platform and font resolution before the one static QApplication is built,
 * then sets up fonts.
 */
#include "fuzzapplication.h"

#include "fonts.h"

#include <cstdlib>
#include <QApplication>

void startApplication()
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("QT_FONT_DPI", "96", 1);
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    setUpFonts();
}
