#pragma once

#include "printer.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

// Records every printer operation, in order, and ends each job with 'outcome'.
class RecordingPrinter : public Printer
{
public:
    // The operations as text, one an operation: "fontName Arial", "fontSize 10", "bold true",
    // "italic false", "textColor #ff0000", "currentX 480", "line <text>",
    // "image <left> <top> <width> <height>", "endJob <document name>".
    QStringList operations;
    std::vector<QImage> images; // the pictures drawn, in order
    PrintOutcome outcome;

    void setFontName(const QString &name) override;
    void setFontSize(int points) override;
    void setFontBold(bool bold) override;
    void setFontItalic(bool italic) override;
    void setTextColor(const QColor &color) override;
    void setCurrentX(float twips) override;
    void printLine(const QString &text) override;
    void drawImage(const QImage &image, const TwipsRect &bounds) override;
    PrintOutcome endJob(const QString &documentName) override;
};
