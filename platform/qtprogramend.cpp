#include "qtprogramend.h"

#include <QApplication>
#include <QWidget>

void QtProgramEnd::endProgram()
{
    // Open dialogs are discarded: hide every window first so that nothing lingers on screen
    // while the event loops unwind, then leave all of them, nested modal loops included.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->hide();
    QCoreApplication::exit(0);
}
