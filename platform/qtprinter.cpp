#include "qtprinter.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr qreal TwipsPerInch = 1440;
constexpr qreal PointsPerTwip = 1.0 / 20;
constexpr int TabColumns = 8;

bool isLineEnd(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator;
}

// The paper of a PDF page, as a printer of the user's region would have it.
QPageSize regionalPageSize()
{
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
            ? QPageSize(QPageSize::Letter)
            : QPageSize(QPageSize::A4);
}

} // namespace

// Lays the job out on the pages of a device: the printer's state (font, colour, print
// position) and the page breaks. Positions are held in the device's dots from the top left
// corner of the printable area.
class QtPrinter::Page
{
public:
    Page(QPainter &painter, QPagedPaintDevice &device)
        : m_painter(painter)
        , m_device(device)
        , m_dotsPerTwipX(device.logicalDpiX() / TwipsPerInch)
        , m_dotsPerTwipY(device.logicalDpiY() / TwipsPerInch)
        , m_size(device.width(), device.height())
        , m_font(QStringLiteral("Times New Roman"), 10)
    {
    }

    bool failed() const { return m_failed; }

    void setFontName(const QString &name) { m_font.setFamily(name); }
    void setFontSize(int points) { m_font.setPointSize(points); }
    void setFontBold(bool bold) { m_font.setBold(bold); }
    void setFontItalic(bool italic) { m_font.setItalic(italic); }
    void setTextColor(const QColor &color) { m_color = color; }
    void setCurrentX(float twips) { m_x = twips * m_dotsPerTwipX; }

    void printLine(const QString &text)
    {
        qsizetype start = 0;
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (!isLineEnd(text[at]))
                continue;
            printOneLine(text.sliced(start, at - start));
            if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
                ++at;
            start = at + 1;
        }
        printOneLine(text.sliced(start));
    }

    void drawImage(const QImage &image, const TwipsRect &bounds)
    {
        QRectF target(bounds.left * m_dotsPerTwipX, bounds.top * m_dotsPerTwipY,
                      bounds.width * m_dotsPerTwipX, bounds.height * m_dotsPerTwipY);
        // A picture that would run off the paper is made smaller, keeping its proportions,
        // so that all of it is printed.
        const qreal roomX = m_size.width() - target.left();
        const qreal roomY = m_size.height() - target.top();
        if (roomX > 0 && roomY > 0 && target.width() > 0 && target.height() > 0) {
            const qreal scale
                    = std::min({qreal(1), roomX / target.width(), roomY / target.height()});
            target.setSize(target.size() * scale);
        }
        m_painter.drawImage(target, image);
    }

private:
    // One line of the text: lines wider than the paper are broken at a word if they can be,
    // anywhere if not, and each part goes on the next page when it does not fit on this one.
    void printOneLine(const QString &line)
    {
        if (m_failed)
            return;
        QTextLayout layout(line, m_font, &m_device);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        // The toolkit takes a tab stop distance as measured on the screen and scales it to
        // the device itself.
        option.setTabStopDistance(TabColumns * QFontMetricsF(m_font).horizontalAdvance(u' '));
        layout.setTextOption(option);
        const qreal width = std::max(m_size.width() - m_x, qreal(1));
        layout.beginLayout();
        for (QTextLine part = layout.createLine(); part.isValid(); part = layout.createLine()) {
            part.setLeadingIncluded(true);
            part.setLineWidth(width);
        }
        layout.endLayout();

        m_painter.setPen(m_color);
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine part = layout.lineAt(i);
            // A line taller than the paper still gets a page of its own.
            if (m_y > 0 && m_y + part.height() > m_size.height()) {
                if (!m_device.newPage()) {
                    m_failed = true;
                    return;
                }
                m_y = 0;
            }
            part.draw(&m_painter, QPointF(m_x, m_y));
            m_y += part.height();
        }
        m_x = 0;
    }

    QPainter &m_painter;
    QPagedPaintDevice &m_device;
    const qreal m_dotsPerTwipX;
    const qreal m_dotsPerTwipY;
    const QSizeF m_size;
    QFont m_font;
    QColor m_color = Qt::black;
    qreal m_x = 0;
    qreal m_y = 0;
    bool m_failed = false;
};

QtPrinter::QtPrinter(FindPrinter findPrinter)
    : m_findPrinter(std::move(findPrinter))
{
}

QtPrinter::~QtPrinter() = default;

void QtPrinter::setFontName(const QString &name)
{
    m_job.push_back([name](Page &page) { page.setFontName(name); });
}

void QtPrinter::setFontSize(int points)
{
    if (points > 0)
        m_job.push_back([points](Page &page) { page.setFontSize(points); });
}

void QtPrinter::setFontBold(bool bold)
{
    m_job.push_back([bold](Page &page) { page.setFontBold(bold); });
}

void QtPrinter::setFontItalic(bool italic)
{
    m_job.push_back([italic](Page &page) { page.setFontItalic(italic); });
}

void QtPrinter::setTextColor(const QColor &color)
{
    m_job.push_back([color](Page &page) { page.setTextColor(color); });
}

void QtPrinter::setCurrentX(float twips)
{
    m_job.push_back([twips](Page &page) { page.setCurrentX(twips); });
}

void QtPrinter::printLine(const QString &text)
{
    m_job.push_back([text](Page &page) { page.printLine(text); });
}

void QtPrinter::drawImage(const QImage &image, const TwipsRect &bounds)
{
    m_job.push_back([image, bounds](Page &page) { page.drawImage(image, bounds); });
}

PrintOutcome QtPrinter::endJob(const QString &documentName)
{
    const Job job = std::exchange(m_job, {});
    const QPrinterInfo info = m_findPrinter();
    if (info.isNull())
        return printToPdf(job, documentName);

    // With the printer's own resolution, so that the pages are not sent as coarse bitmaps.
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(QFileInfo(documentName).fileName());
    if (!play(job, printer))
        return {PrintOutcome::Status::PrintFailed, info.printerName()};
    return {PrintOutcome::Status::Printed, info.printerName()};
}

QString QtPrinter::pdfFilePath(const QString &documentName)
{
    QString name = QFileInfo(documentName).fileName();
    if (name.isEmpty())
        name = QStringLiteral("Lotmara");
    return QDir::current().absoluteFilePath(name + QLatin1String(".pdf"));
}

bool QtPrinter::play(const Job &job, QPagedPaintDevice &device)
{
    // The toolkit says that a printer cannot take the job only here: begin() fails.
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    Page page(painter, device);
    for (const auto &step : job)
        step(page);
    return painter.end() && !page.failed();
}

PrintOutcome QtPrinter::printToPdf(const Job &job, const QString &documentName) const
{
    const QString path = pdfFilePath(documentName);
    const PrintOutcome failed {PrintOutcome::Status::PdfFailed, path};
    // Written in full or not at all: a failed job leaves an earlier file of that name as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed;
    {
        QPdfWriter writer(&file);
        writer.setTitle(QFileInfo(documentName).fileName());
        writer.setCreator(QStringLiteral("Lotmara"));
        const qreal margin = PdfMarginTwips * PointsPerTwip;
        writer.setPageLayout(QPageLayout(regionalPageSize(), QPageLayout::Portrait,
                                         QMarginsF(margin, margin, margin, margin),
                                         QPageLayout::Point));
        if (!play(job, writer))
            return failed;
    }
    if (!file.commit())
        return failed;
    return {PrintOutcome::Status::SavedAsPdf, path};
}
