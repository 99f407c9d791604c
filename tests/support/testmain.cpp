#include "fonts.h"

#include <QApplication>
#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

int main(int argc, char *argv[])
{
    // Headless unless the caller chose a platform, with the classic 96 dots per inch so that
    // a pixel is 15 twips, and one locale for every run.
    if (!std::getenv("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_SCALE_FACTOR", "1");
    qputenv("LC_ALL", "C");
    std::setlocale(LC_ALL, "C");
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const QByteArray runtime = "/tmp/lotmara-tests-" + QByteArray::number(getuid());
        mkdir(runtime.constData(), 0700);
        qputenv("XDG_RUNTIME_DIR", runtime);
    }

    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale::c());
    setUpFonts();
    return RUN_ALL_TESTS();
}
