#include "textpane.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextBlock>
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

// The document takes U+2029 and the frame marks U+FDD0 and U+FDD1 for the end of a paragraph,
// which would make them line ends once the text is written from the document. Each is put in as
// a line separator (U+2028), which looks the same, carrying the character it stands for in its
// format: the mark travels with the character through any edit, and the character is written
// back as it was.
constexpr int KeptCharacter = QTextFormat::UserProperty + 1;

bool isParagraphEnd(char16_t code)
{
    return code == QChar::ParagraphSeparator || code == 0xFDD0 || code == 0xFDD1;
}

struct Kept
{
    int position; // in the document
    char16_t character;
};

// Replaces each paragraph end of the text with a line separator, and says where they stood in
// the document the text becomes: a CR LF pair there is one position.
std::vector<Kept> keepParagraphEnds(QString &text)
{
    std::vector<Kept> kept;
    int position = 0;
    for (qsizetype i = 0; i < text.size(); ++i, ++position) {
        const char16_t code = text[i].unicode();
        if (code == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            ++i;
        } else if (isParagraphEnd(code)) {
            kept.push_back({position, code});
            text[i] = QChar::LineSeparator;
        }
    }
    return kept;
}

// Where the document holds kept characters, in order.
std::vector<Kept> keptCharacters(const QTextDocument &document)
{
    std::vector<Kept> kept;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QVariant character = fragment.charFormat().property(KeptCharacter);
            if (!character.isValid())
                continue;
            // Text typed right after a kept character takes its format too.
            const QString text = fragment.text();
            for (qsizetype k = 0; k < text.size(); ++k) {
                if (text[k] == QChar::LineSeparator)
                    kept.push_back({fragment.position() + int(k), char16_t(character.toInt())});
            }
        }
    }
    return kept;
}

// Marks the line separators that stand for other characters; the marks are part of the loaded
// text, not an edit that could be undone.
void markKept(QTextDocument &text, const std::vector<Kept> &kept)
{
    const bool undo = text.isUndoRedoEnabled();
    text.setUndoRedoEnabled(false);
    QTextCursor cursor(&text);
    for (const Kept &character : kept) {
        cursor.setPosition(character.position);
        cursor.setPosition(character.position + 1, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setProperty(KeptCharacter, int(character.character));
        cursor.mergeCharFormat(format);
    }
    text.setUndoRedoEnabled(undo);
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
    m_keepsCharacters = false;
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
    const std::vector<Kept> kept = keepParagraphEnds(text);
    // The document's own setPlainText builds the blocks with undo off and lays them out once
    // at the end; the editor's setPlainText would then restyle every character again.
    document()->setPlainText(text);
    if (!kept.empty())
        markKept(*document(), kept);
    forgetFile();
    m_encoding = encoding;
    m_lineEnd = dominantLineEnd(ends);
    m_linesJoined = join;
    m_keepsCharacters = !kept.empty();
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
    const QString raw = document()->toRawText();
    const QLatin1String lineEnd = m_lineEnd == LineEnd::CrLf ? QLatin1String("\r\n")
        : m_lineEnd == LineEnd::Cr                           ? QLatin1String("\r")
                                                             : QLatin1String("\n");
    auto withLineEnds = [&](QString part) {
        part.replace(QChar::ParagraphSeparator, lineEnd);
        if (m_linesJoined)
            part.replace(QChar::LineSeparator, lineEnd);
        return part;
    };
    if (!m_keepsCharacters)
        return encodeText(withLineEnds(raw), m_encoding);
    QString text;
    qsizetype from = 0;
    for (const Kept &kept : keptCharacters(*document())) {
        text += withLineEnds(raw.sliced(from, kept.position - from));
        text += QChar(kept.character);
        from = kept.position + 1;
    }
    text += withLineEnds(raw.sliced(from));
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
