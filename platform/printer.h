#pragma once

#include "twipsplacer.h"

#include <QColor>
#include <QString>

class QImage;

// How a print job ended.
struct PrintOutcome
{
    enum class Status {
        Printed, // sent to the printer named in 'destination'
        PrintFailed, // the printer named in 'destination' did not take the job
        SavedAsPdf, // no printer is installed: written to the PDF file 'destination'
        PdfFailed, // no printer is installed, and the PDF file 'destination' could not be written
    };

    Status status = Status::Printed;
    QString destination;

    bool operator==(const PrintOutcome &) const = default;
};

// The default printer, one job at a time. Positions and sizes are in twips (1440 an inch) from
// the top left corner of the printable area. The operations collect the job; endJob() sends it.
class Printer
{
public:
    virtual ~Printer() = default;

    virtual void setFontName(const QString &name) = 0;
    virtual void setFontSize(int points) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setFontItalic(bool italic) = 0;
    virtual void setTextColor(const QColor &color) = 0;

    // The horizontal print position of the next line; a line end takes it back to 0.
    virtual void setCurrentX(float twips) = 0;

    // Prints the text at the print position, then ends the line. Each line end in the text
    // starts a new line; a line wider than the page goes on below, and lines that do not fit
    // on the page go on to the next one.
    virtual void printLine(const QString &text) = 0;

    // Draws the picture into the bounds on the current page; the print position stays.
    virtual void drawImage(const QImage &image, const TwipsRect &bounds) = 0;

    // Ends the job and sends its pages to the default printer. 'documentName' names the job;
    // without a printer, the pages go to a PDF file named after it.
    virtual PrintOutcome endJob(const QString &documentName) = 0;
};
