#pragma once

#include "printer.h"

#include <QPrinterInfo>

#include <functional>
#include <vector>

class QPagedPaintDevice;

// Prints on the system's default printer. When no printer is installed, the job is written as
// a PDF file in the current folder instead, named after the document with ".pdf" appended
// ("Ind.dat" gives "Ind.dat.pdf"), so that the document itself is never written over.
//
// The operations are collected and laid out when the job ends, once it is known which device
// the pages go to: a printer's page differs from a PDF page.
class QtPrinter : public Printer
{
public:
    using FindPrinter = std::function<QPrinterInfo()>;

    // The margins of a PDF page, in twips: a printer's printable area is its own.
    static constexpr float PdfMarginTwips = 720;

    // 'findPrinter' gives the printer that jobs go to; a null one means none is installed.
    explicit QtPrinter(FindPrinter findPrinter = &QPrinterInfo::defaultPrinter);
    ~QtPrinter() override;

    void setFontName(const QString &name) override;
    void setFontSize(int points) override;
    void setFontBold(bool bold) override;
    void setFontItalic(bool italic) override;
    void setTextColor(const QColor &color) override;
    void setCurrentX(float twips) override;
    void printLine(const QString &text) override;
    void drawImage(const QImage &image, const TwipsRect &bounds) override;
    PrintOutcome endJob(const QString &documentName) override;

    // The PDF file a job of the document goes to when there is no printer: in the current
    // folder, whatever folder the document is in.
    static QString pdfFilePath(const QString &documentName);

private:
    class Page;
    using Job = std::vector<std::function<void(Page &)>>;

    static bool play(const Job &job, QPagedPaintDevice &device);
    PrintOutcome printToPdf(const Job &job, const QString &documentName) const;

    FindPrinter m_findPrinter;
    Job m_job;
};
