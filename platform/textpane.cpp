#include "textpane.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextDocument>

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// A long text is put into the editor's document with several lines to a block, the lines
// within a block separated by U+2028. The document's cost is in its blocks (a few microseconds
// each, whatever their length), and the editor lays out only the blocks it shows, so a block
// of 16 lines costs little more than one and a long result file loads several times faster.
// The price: the scroll bar counts a block that has not been shown yet as one line.
constexpr qsizetype LinesPerBlock = 16;
constexpr qsizetype JoinFromLines = 16384;

struct LineEnds
{
    qsizetype crlf = 0;
    qsizetype lf = 0;
    qsizetype cr = 0;

    qsizetype total() const { return crlf + lf + cr; }
};

LineEnds countLineEnds(const QByteArray &bytes)
{
    LineEnds ends;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    if (!std::memchr(data, '\r', size_t(size))) {
        ends.lf = std::count(data, data + size, '\n');
        return ends;
    }
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            ++ends.lf;
        } else if (data[i] == '\r') {
            if (i + 1 < size && data[i + 1] == '\n') {
                ++ends.crlf;
                ++i;
            } else {
                ++ends.cr;
            }
        }
    }
    return ends;
}

// The most frequent line end ("\n" when there is none).
TextPane::LineEnd dominantLineEnd(const LineEnds &ends)
{
    if (ends.crlf > 0 && ends.crlf >= ends.lf && ends.crlf >= ends.cr)
        return TextPane::LineEnd::CrLf;
    return ends.lf >= ends.cr ? TextPane::LineEnd::Lf : TextPane::LineEnd::Cr;
}

// Turns every line end of the text into U+2028 but every LinesPerBlock-th, which becomes "\n"
// and so a block break. In place: the text only gets shorter.
void joinLines(QString &text)
{
    char16_t *const begin = reinterpret_cast<char16_t *>(text.data());
    const char16_t *in = begin;
    const char16_t *const end = begin + text.size();
    char16_t *out = begin;
    qsizetype lines = 0;
    for (; in < end; ++in) {
        char16_t code = *in;
        if (code == u'\r') {
            if (in + 1 < end && in[1] == u'\n')
                ++in;
            code = u'\n';
        }
        if (code == u'\n')
            code = ++lines % LinesPerBlock == 0 ? u'\n' : char16_t(QChar::LineSeparator);
        *out++ = code;
    }
    text.truncate(out - begin);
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

constexpr qint64 busySize = qint64(16) << 20;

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
    m_linesJoined = false;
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
    QString text = decodeText(bytes, &encoding);
    const LineEnds ends = countLineEnds(bytes);
    // A line separator of the file's own keeps its meaning: such a text is not joined.
    const bool join = ends.total() >= JoinFromLines && !text.contains(QChar::LineSeparator);
    if (join)
        joinLines(text);
    // The document's own setPlainText builds the blocks with undo off and lays them out once
    // at the end; the editor's setPlainText would then restyle every character again.
    document()->setPlainText(text);
    forgetFile();
    m_encoding = encoding;
    m_lineEnd = dominantLineEnd(ends);
    m_linesJoined = join;
    m_loadedBytes = bytes;
    moveCursor(QTextCursor::Start);
}

TextPane::LoadResult TextPane::readFile(const QString &path, QByteArray &bytes)
{
    bytes.clear();
    LoadResult result;
    const QFileInfo info(path);
    if (info.isFile() && info.size() > Capacity) {
        result.status = LoadResult::Status::TooLarge;
        result.error = FileError::DeviceIO;
        return result;
    }
    FileBytes file = readFileBytes(path, Capacity);
    // A file with NUL bytes is not a text: shown, it would be garbled, and saved, damaged.
    if (file.error == FileError::None && file.bytes.contains('\0')) {
        file.bytes.clear();
        file.error = FileError::DeviceIO;
    }
    if (file.error != FileError::None) {
        result.status = LoadResult::Status::Failed;
        result.error = file.error;
        return result;
    }
    bytes = std::move(file.bytes);
    return result;
}

void TextPane::showFile(const QByteArray &bytes, const QString &path, const QString &name)
{
    setFileBytes(bytes);
    m_openedFile = path;
    m_documentName = name;
}

TextPane::LoadResult TextPane::loadFile(const QString &path, const QString &name)
{
    clearDocument();
    const QFileInfo info(path);
    const BusyCursor busy(info.isFile() && info.size() >= busySize && info.size() <= Capacity);
    QByteArray bytes;
    const LoadResult result = readFile(path, bytes);
    if (!result.loaded()) {
        m_loadFailed = true;
        return result;
    }
    showFile(bytes, path, name);
    return result;
}

QByteArray TextPane::fileBytes()
{
    if (!m_edited)
        return m_loadedBytes;
    // The raw text keeps what the plain text would change (a no-break space becomes a blank
    // there); blocks are separated by U+2029.
    QString text = document()->toRawText();
    const QLatin1String lineEnd = m_lineEnd == LineEnd::CrLf ? QLatin1String("\r\n")
            : m_lineEnd == LineEnd::Cr                       ? QLatin1String("\r")
                                                              : QLatin1String("\n");
    text.replace(QChar::ParagraphSeparator, lineEnd);
    if (m_linesJoined)
        text.replace(QChar::LineSeparator, lineEnd);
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
