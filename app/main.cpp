/*
 * This is the program entry point. Given any argument, it answers with help, the version or an
 * error on the console through a plain QCoreApplication, then exits. Given none, it creates the
 * QApplication, sets the desktop name, icon and fonts, loads and shows the main window, and runs
 * the event loop. The application name and version are set first, so that both paths can report
 * them.
 */
#include "fonts.h"
#include "lotmaraapplication.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>

#include <cstdio>

namespace {

// Lotmara itself takes no arguments: started with any, it answers on the console and starts
// nothing. This runs before the window system is reached, so that it works without a display.
int answerCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Numerical auction analysis: prepares and checks the input of the "
                       "solver, starts it, shows its results and draws its graphs.\n"
                       "Started without options, Lotmara opens its window and works in the "
                       "current folder. The desktop menu's entry and lotmara-launcher start "
                       "it in ~/lotmara (or $LOTMARA_HOME), made from the sample on first "
                       "use."));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    parser.addOption(help);
    parser.addOption(version);

    QString error;
    // A parse error, such as an unknown option, and a positional argument both end with exit code
    // 2.
    if (!parser.parse(arguments))
        error = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        error = QStringLiteral("Lotmara takes no arguments: '%1'")
                    .arg(parser.positionalArguments().constFirst());
    if (!error.isEmpty()) {
        std::fprintf(stderr, "lotmara: %s\nTry 'lotmara --help'.\n", qPrintable(error));
        return 2;
    }
    // When both options are given, help is printed and the version is not.
    if (parser.isSet(help))
        std::fputs(qPrintable(parser.helpText()), stdout);
    else if (parser.isSet(version))
        std::printf("lotmara %s\n", qPrintable(QCoreApplication::applicationVersion()));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("Lotmara"));
    QCoreApplication::setApplicationVersion(QStringLiteral(LOTMARA_VERSION));
    if (argc > 1) {
        // This object exists so that QCoreApplication::arguments() can be called without opening a
        // display.
        const QCoreApplication console(argc, argv);
        return answerCommandLine(QCoreApplication::arguments());
    }

    QApplication application(argc, argv);
    // Ties the windows to the desktop entry, which gives them its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral(LOTMARA_APP_ID));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/lotmara/" LOTMARA_APP_ID ".png")));
    setUpFonts();

    // Because it is declared after application, lotmara is destroyed first, so the main window
    // goes away while QApplication still exists.
    LotmaraApplication lotmara;
    lotmara.start();
    return application.exec();
}
