// Text decoding and the text pane: an unedited text comes back byte for byte, and after an edit
// that leaves the text as it was, the bytes come back too, but for line ends, which take the
// file's most frequent style once a text is edited.

#include "fuzzapplication.h"
#include "fuzzsupport.h"
#include "textfile.h"
#include "textpane.h"

#include <QTextCursor>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startApplication();
    return 0;
}

namespace {

// Every line end (CR LF, CR, LF) written as 'lineEnd'.
QByteArray withLineEnds(const QByteArray &bytes, const QByteArray &lineEnd)
{
    QByteArray out;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            out += lineEnd;
        } else {
            out += bytes[i];
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    TextEncoding encoding = TextEncoding::Utf8;
    const QString text = decodeText(bytes, &encoding);
    TextEncoding written = encoding;
    if (encodeText(text, written) != bytes || written != encoding)
        finding("decoding and encoding again changes the bytes");

    // The pane never shows a file with a NUL byte.
    if (bytes.contains('\0'))
        return 0;
    static TextPane pane;
    pane.setFileBytes(bytes);
    if (pane.fileBytes() != bytes)
        finding("an unedited text does not come back byte for byte");

    QTextCursor cursor(pane.document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(QStringLiteral("x"));
    cursor.deletePreviousChar();
    const QByteArray lineEnd = pane.lineEnd() == TextPane::LineEnd::CrLf ? "\r\n"
        : pane.lineEnd() == TextPane::LineEnd::Cr                        ? "\r"
                                                                         : "\n";
    if (pane.fileBytes() != withLineEnds(bytes, lineEnd))
        finding("a text edited back to itself does not come back");
    return 0;
}
