/*
 * Runs poppler-utils programs on a PDF and turns their output into text, word positions or an
 * image. Every reader goes through runPoppler, which fails the current test when a tool is missing
 * or fails, so the reader then returns an empty value and the test needs no check of its own.
 */
#include "pdftools.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs a tool of poppler-utils to its end; false, with the test failed, when it cannot run or
// fails.
bool runPoppler(const QString &tool, const QStringList &arguments, QByteArray *output = nullptr)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty()) {
        ADD_FAILURE() << tool.toStdString()
                      << " is missing: install poppler-utils (apt-get install poppler-utils)";
        return false;
    }
    QProcess process;
    process.start(program, arguments);
    // Waits at most 60000 ms, one minute; a timeout, a crash or a nonzero exit all count as
    // failure, reported with the tool's error output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed: "
                      << process.readAllStandardError().toStdString();
        return false;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return true;
}

} // namespace

QString pdfText(const QString &pdfPath)
{
    // The text goes to a file in a temporary folder, which is deleted with its contents when the
    // function returns, after the read.
    QTemporaryDir folder;
    const QString textPath = folder.filePath(QStringLiteral("page.txt"));
    if (!runPoppler(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                     pdfPath, textPath}))
        return {};
    QFile file(textPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

std::vector<PdfWord> pdfWords(const QString &pdfPath)
{
    QByteArray output;
    if (!runPoppler(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                     pdfPath, QStringLiteral("-")},
                    &output))
        return {};
    // <page width="595.28" height="841.89"> ... <word xMin="36.0" yMin="50.1" ...>text</word>
    const QRegularExpression element(QStringLiteral(
            "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = 0;
    // The pattern matches page openings as well as words, so a running page count tags each word:
    // a page, two words, a page and one word give pages 1, 1, 2.
    for (const QRegularExpressionMatch &match : element.globalMatch(QString::fromUtf8(output))) {
        if (match.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        words.push_back({page, match.captured(3), match.captured(1).toDouble(),
                         match.captured(2).toDouble()});
    }
    return words;
}

QString pdfFonts(const QString &pdfPath)
{
    QByteArray output;
    if (!runPoppler(QStringLiteral("pdffonts"), {pdfPath}, &output))
        return {};
    return QString::fromUtf8(output);
}

QImage pdfPageImage(const QString &pdfPath, int page, int dotsPerInch)
{
    QTemporaryDir folder;
    const QString prefix = folder.filePath(QStringLiteral("page"));
    // With -singlefile, pdftoppm writes the prefix plus .png, with no page number in the name; -f
    // and -l both name the one page wanted.
    if (!runPoppler(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                     QString::number(page), QStringLiteral("-l"), QString::number(page),
                     QStringLiteral("-r"), QString::number(dotsPerInch), pdfPath, prefix}))
        return {};
    return QImage(prefix + QLatin1String(".png"));
}
