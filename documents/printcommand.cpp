/*
 * Prints the document in force as one printer job. It refuses an unnamed document and picks what
 * to print with documentInForce. It then prints a header with the name and time stamp, followed by
 * the text or the picture, and closes the job with endJob, whose outcome is reported. The font and
 * colour are set on the printer before each printLine, so the header and the body each carry their
 * own settings. Any path that prints nothing returns with a message and never calls endJob.
 */
#include "printcommand.h"

#include "document.h"
#include "form1controls.h"
#include "graphsurface.h"
#include "palette.h"
#include "platform.h"
#include "printer.h"
#include "prompts.h"
#include "screen.h"
#include "session.h"

#include <QDateTime>

namespace {

// In twips, measured from the left edge of the page.
constexpr float HeaderIndent = 480;
constexpr int HeaderFontSize = 10;
// Top-left corner of a printed picture, in twips.
constexpr float PictureLeft = 2000;
constexpr float PictureTop = 2000;

constexpr QLatin1String PrintTitle("Print...");

// A picture at its place, in the size it has on the screen.
void printPicture(Printer &printer, const QImage &picture, QSizeF shownPixels,
                  const Screen &screen)
{
    // Pixels are turned into twips with the screen's twips per pixel, so the printout keeps the
    // on-screen size. For example, 400 pixels at 15 twips per pixel gives 6000 twips.
    printer.drawImage(picture, {PictureLeft, PictureTop,
                                float(shownPixels.width() * screen.twipsPerPixelX()),
                                float(shownPixels.height() * screen.twipsPerPixelY())});
}

void tellOutcome(const PrintOutcome &outcome, Prompts &prompts)
{
    // A job that printed needs no message; every other status names its destination, the printer
    // or the PDF file.
    switch (outcome.status) {
    case PrintOutcome::Status::Printed:
        break;
    case PrintOutcome::Status::SavedAsPdf:
        prompts.message(QStringLiteral("No printer is installed. Printed to the file ")
                                + outcome.destination,
                        PrintTitle);
        break;
    case PrintOutcome::Status::PrintFailed:
        prompts.message(QStringLiteral("Failure to print on the printer ") + outcome.destination,
                        PrintTitle, MessageIcon::Exclamation);
        break;
    case PrintOutcome::Status::PdfFailed:
        prompts.message(QStringLiteral("No printer is installed. Failure to write the file ")
                                + outcome.destination,
                        PrintTitle, MessageIcon::Exclamation);
        break;
    }
}

} // namespace

void PrintFileName(Printer &printer, const QString &fileName, const QString &fontName,
                   const QDateTime &now)
{
    // The header colour comes from palette entry 0, whatever colour the pane uses.
    printer.setTextColor(paletteColor(0));
    printer.setFontBold(true);
    printer.setFontItalic(false);
    printer.setFontName(fontName);
    // Fixed, so that the header does not take the size of whatever was printed before.
    printer.setFontSize(HeaderFontSize);
    printer.printLine(QString());
    printer.printLine(QString());
    printer.setCurrentX(HeaderIndent);
    // HH is the 24-hour clock, so an afternoon time prints as 15, not 03.
    printer.printLine(fileName + QString(13, u' ') + now.date().toString(Qt::ISODate)
                      + QString(2, u' ') + now.time().toString(QStringLiteral("HH:mm:ss")));
    for (int i = 0; i < 4; ++i)
        printer.printLine(QString());
}

void printCommand(Form1Controls &controls, const Session &session, Platform &platform,
                  const QDateTime &now)
{
    const QString &name = session.CurrentFileName;
    // Refused before anything reaches the printer, so no job is started for an unnamed document.
    if (isUnnamed(name)) {
        platform.prompts.message(QStringLiteral("Please save this file first"),
                                 QStringLiteral("Print file"), MessageIcon::Exclamation);
        return;
    }

    Printer &printer = platform.printer;
    // The pane's font family is used for the header of every kind, graphs and pictures included.
    const QFont font = controls.Text1->font();
    bool printed = false;
    switch (documentInForce(controls)) {
    case DocumentKind::Text:
        // The header is printed in its own fixed style; the pane's settings are applied only
        // afterwards, for the body.
        PrintFileName(printer, name, font.family(), now);
        printer.setFontName(font.family());
        printer.setFontBold(font.bold());
        printer.setFontItalic(font.italic());
        printer.setFontSize(font.pointSize());
        printer.setTextColor(controls.Text1->palette().color(QPalette::Text));
        // The whole text goes to the printer in a single printLine call.
        printer.printLine(controls.Text1->toPlainText());
        printed = true;
        break;
    case DocumentKind::Graph:
        // A graph surface that shows no graph has nothing to print.
        if (controls.Picture1->hasGraph()) {
            const QImage &graph = controls.Picture1->image();
            PrintFileName(printer, name, font.family(), now);
            printPicture(printer, graph, graph.deviceIndependentSize(), platform.screen);
            printed = true;
        }
        break;
    case DocumentKind::Picture: {
        // Held by value, so the image stays valid through the header and picture calls.
        const QImage shown = picture(*controls.Image2);
        PrintFileName(printer, name, font.family(), now);
        printPicture(printer, shown, shown.deviceIndependentSize(), platform.screen);
        printed = true;
        break;
    }
    case DocumentKind::None:
        break;
    }
    // This also covers DocumentKind::None. No header was printed, so the job is not ended.
    if (!printed) {
        platform.prompts.message(QStringLiteral("Nothing to be Printed!"), PrintTitle,
                                 MessageIcon::Exclamation);
        return;
    }
    // The job is ended under the document's name, and the outcome tells whether the printer or a
    // PDF file took it.
    tellOutcome(printer.endJob(name), platform.prompts);
}
