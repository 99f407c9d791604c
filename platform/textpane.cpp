#include "textpane.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextDocument>

#include <cstring>

namespace {

// The line ends of a text as bytes: the most frequent of "\r\n", "\n" and a lone "\r"
// ("\n" when there is none).
TextPane::LineEnd dominantLineEnd(const QByteArray &bytes)
{
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    if (!std::memchr(data, '\r', size_t(size)))
        return TextPane::LineEnd::Lf;
    qsizetype crlf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            ++lf;
        } else if (data[i] == '\r') {
            if (i + 1 < size && data[i + 1] == '\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        }
    }
    if (crlf >= lf && crlf >= cr)
        return TextPane::LineEnd::CrLf;
    return lf >= cr ? TextPane::LineEnd::Lf : TextPane::LineEnd::Cr;
}

// Shows the busy cursor while a large file is read and laid out: the command runs to its
// end before the window answers again.
class BusyCursor
{
public:
    explicit BusyCursor(bool busy)
        : m_busy(busy)
    {
        if (m_busy)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (m_busy)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool m_busy;
};

constexpr qint64 busySize = qint64(4) << 20;

} // namespace

TextPane::TextPane(QWidget *parent)
    : QPlainTextEdit(parent)
{
    // Any change of the text, typed, pasted or undone, ends the byte-exact copy of the file.
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        m_edited = true;
        m_loadedBytes.clear();
    });
}

void TextPane::forgetFile()
{
    m_encoding = TextEncoding::Utf8;
    m_lineEnd = LineEnd::Lf;
    m_loadedBytes.clear();
    m_edited = false;
    m_openedFile.clear();
    m_documentName.clear();
    m_loadFailed = false;
}

void TextPane::clearDocument()
{
    clear();
    forgetFile();
}

void TextPane::setFileBytes(const QByteArray &bytes)
{
    TextEncoding encoding = TextEncoding::Utf8;
    const QString text = decodeText(bytes, &encoding);
    // The document's own setPlainText builds the blocks with undo off and lays them out once
    // at the end; the editor's setPlainText would then restyle every character again.
    document()->setPlainText(text);
    forgetFile();
    m_encoding = encoding;
    m_lineEnd = dominantLineEnd(bytes);
    m_loadedBytes = bytes;
    moveCursor(QTextCursor::Start);
}

TextPane::LoadResult TextPane::loadFile(const QString &path, const QString &name)
{
    clearDocument();
    LoadResult result;
    const QFileInfo info(path);
    if (info.isFile() && info.size() > Capacity) {
        result.status = LoadResult::Status::TooLarge;
        result.error = FileError::DeviceIO;
        m_loadFailed = true;
        return result;
    }

    const BusyCursor busy(info.isFile() && info.size() >= busySize);
    FileBytes file = readFileBytes(path, Capacity);
    // A file with NUL bytes is not a text: shown, it would be garbled, and saved, damaged.
    if (file.error == FileError::None && file.bytes.contains('\0')) {
        file.bytes.clear();
        file.error = FileError::DeviceIO;
    }
    if (file.error != FileError::None) {
        result.status = LoadResult::Status::Failed;
        result.error = file.error;
        m_loadFailed = true;
        return result;
    }
    setFileBytes(file.bytes);
    m_openedFile = path;
    m_documentName = name;
    return result;
}

QByteArray TextPane::fileBytes()
{
    if (!m_edited)
        return m_loadedBytes;
    // The raw text keeps what the plain text would change (a no-break space becomes a blank
    // there); blocks are separated by U+2029.
    QString text = document()->toRawText();
    switch (m_lineEnd) {
    case LineEnd::Lf:
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
        break;
    case LineEnd::CrLf:
        text.replace(QChar::ParagraphSeparator, QLatin1String("\r\n"));
        break;
    case LineEnd::Cr:
        text.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
        break;
    }
    return encodeText(text, m_encoding);
}

QString TextPane::fileToWrite(const QString &nameInForce) const
{
    if (!m_openedFile.isEmpty() && nameInForce == m_documentName)
        return m_openedFile;
    return nameInForce;
}

QString TextPane::tooLargeMessage()
{
    return QStringLiteral("Too large to be opened! The text pane holds files of up to %1 MB.")
            .arg(Capacity >> 20);
}

void TextPane::keyPressEvent(QKeyEvent *event)
{
    // Shift+Enter would put a line separator into the line, which looks like a line end but
    // is written as a character of its own: make it a line end like Enter.
    if (event->matches(QKeySequence::InsertLineSeparator) && !isReadOnly()) {
        insertPlainText(QStringLiteral("\n"));
        ensureCursorVisible();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}
