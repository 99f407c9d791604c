#pragma once

#include <QImage>
#include <QString>

#include <vector>

// Reads printed PDF files back through poppler-utils (pdftotext, pdftoppm). A missing tool
// fails the test that asked, naming the package to install, instead of skipping it.

// The text of the file, laid out as on the page; pages are separated by form feeds.
QString pdfText(const QString &pdfPath);

// A word as pdftotext finds it: its page (from 1) and its top left corner in points from the
// top left corner of the paper.
struct PdfWord
{
    int page = 0;
    QString text;
    double left = 0;
    double top = 0;
};

std::vector<PdfWord> pdfWords(const QString &pdfPath);

// The fonts the file uses, as pdffonts lists them.
QString pdfFonts(const QString &pdfPath);

// One page (from 1) rendered at the resolution.
QImage pdfPageImage(const QString &pdfPath, int page, int dotsPerInch);
