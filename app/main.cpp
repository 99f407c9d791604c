#include "fonts.h"
#include "lotmaraapplication.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lotmara"));
    setUpFonts();

    LotmaraApplication lotmara;
    lotmara.start();
    return application.exec();
}
