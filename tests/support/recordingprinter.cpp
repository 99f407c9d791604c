/*
 * Turns each printer call into one line of text in 'operations', keeping pictures aside in
 * 'images', so tests can compare a whole job as a list of strings.
 */
#include "recordingprinter.h"

namespace {

QString flag(bool on)
{
    return on ? QStringLiteral("true") : QStringLiteral("false");
}

} // namespace

void RecordingPrinter::setFontName(const QString &name)
{
    operations << QStringLiteral("fontName ") + name;
}

void RecordingPrinter::setFontSize(int points)
{
    operations << QStringLiteral("fontSize %1").arg(points);
}

void RecordingPrinter::setFontBold(bool bold)
{
    operations << QStringLiteral("bold ") + flag(bold);
}

void RecordingPrinter::setFontItalic(bool italic)
{
    operations << QStringLiteral("italic ") + flag(italic);
}

void RecordingPrinter::setTextColor(const QColor &color)
{
    operations << QStringLiteral("textColor ") + color.name();
}

void RecordingPrinter::setCurrentX(float twips)
{
    // The number is formatted by QString::arg, so 480 becomes "currentX 480", with no decimals.
    operations << QStringLiteral("currentX %1").arg(twips);
}

void RecordingPrinter::printLine(const QString &text)
{
    operations << QStringLiteral("line ") + text;
}

void RecordingPrinter::drawImage(const QImage &image, const TwipsRect &bounds)
{
    // The text holds only the bounds; the picture itself is kept in 'images' for pixel
    // comparisons.
    operations << QStringLiteral("image %1 %2 %3 %4")
                          .arg(bounds.left)
                          .arg(bounds.top)
                          .arg(bounds.width)
                          .arg(bounds.height);
    images.push_back(image);
}

PrintOutcome RecordingPrinter::endJob(const QString &documentName)
{
    operations << QStringLiteral("endJob ") + documentName;
    // Returns whatever the test set in 'outcome', so a job can be made to fail.
    return outcome;
}
