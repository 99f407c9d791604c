#include "fieldreader.h"

#include "textfile.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <string>

namespace {

constexpr qint64 ChunkBytes = 64 * 1024;

bool isBlank(int byte)
{
    return byte == ' ' || byte == '\t';
}

bool isLineBreak(int byte)
{
    return byte == '\n' || byte == '\r';
}

bool isDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

} // namespace

FieldReader::FieldReader(const QString &path)
    : m_file(path)
{
    // Only a regular file: a folder opens like a file on Linux and reads as nothing, opening a
    // named pipe waits for a writer, and a device may never end.
    if (path.isEmpty() || !QFileInfo(path).isFile() || !m_file.open(QIODevice::ReadOnly)) {
        m_openError = openErrorNumber(path);
        m_atEnd = true;
        return;
    }
    m_device = &m_file;
    start();
}

FieldReader::FieldReader(QIODevice &device)
    : m_device(&device)
{
    start();
}

void FieldReader::start()
{
    m_opened = true;
    // Editors may start a UTF-8 file with a byte order mark; it is not part of the first field.
    if (peek() == 0xEF && m_buffer.startsWith("\xEF\xBB\xBF"))
        m_position += 3;
}

int FieldReader::peek()
{
    if (m_position == m_buffer.size()) {
        if (m_atEnd)
            return EndOfFile;
        m_buffer.resize(ChunkBytes);
        const qint64 read = m_device->read(m_buffer.data(), ChunkBytes);
        m_buffer.resize(qMax<qint64>(read, 0));
        m_position = 0;
        if (read < 0)
            m_failed = true;
        if (read <= 0) {
            m_atEnd = true;
            if (m_device == &m_file)
                m_file.close();
            return EndOfFile;
        }
    }
    return uchar(m_buffer.at(m_position));
}

void FieldReader::skipBlanks()
{
    while (isBlank(peek()))
        advance();
}

void FieldReader::skipLineBreak()
{
    if (peek() == '\r') {
        advance();
        if (peek() == '\n')
            advance();
    } else if (peek() == '\n') {
        advance();
    }
}

bool FieldReader::append(QByteArray &field, int byte)
{
    if (field.size() >= MaxFieldBytes) {
        m_failed = true;
        return false;
    }
    field.append(char(byte));
    return true;
}

bool FieldReader::readField(Kind kind, BlankLines blankLines, QByteArray &field, bool *quoted)
{
    field.clear();
    if (quoted)
        *quoted = false;
    if (m_failed)
        return false;
    skipBlanks();
    if (blankLines == BlankLines::Skip) {
        while (isLineBreak(peek())) {
            skipLineBreak();
            skipBlanks();
        }
    }
    if (peek() == EndOfFile)
        return false;

    int byte = 0;
    if (peek() == '"') {
        if (quoted)
            *quoted = true;
        advance();
        // A missing closing quote ends the text at the line break.
        while ((byte = peek()) != EndOfFile && byte != '"' && !isLineBreak(byte)) {
            if (!append(field, byte))
                return false;
            advance();
        }
        if (byte == '"')
            advance();
        if (kind == Kind::Text) {
            // Anything between the closing quote and the separator is not part of the text.
            QByteArray rest;
            while ((byte = peek()) != EndOfFile && byte != ',' && !isLineBreak(byte)) {
                if (!append(rest, byte))
                    return false;
                advance();
            }
        }
    } else {
        while ((byte = peek()) != EndOfFile && byte != ',' && !isLineBreak(byte)
               && !(kind == Kind::Number && isBlank(byte))) {
            if (!append(field, byte))
                return false;
            advance();
        }
        while (!field.isEmpty() && isBlank(uchar(field.back())))
            field.chop(1);
    }

    // The separator after the field: blanks, then one comma or one line break. A number also
    // takes the line breaks after it as blanks, so a comma at the start of the next line
    // still belongs to the separator; the next field skips blank lines anyway.
    skipBlanks();
    if (kind == Kind::Number) {
        while (isLineBreak(peek())) {
            skipLineBreak();
            skipBlanks();
        }
    }
    if (peek() == ',')
        advance();
    else
        skipLineBreak();
    return !m_failed;
}

bool FieldReader::readText(QString &text, BlankLines blankLines)
{
    QByteArray field;
    const bool read = readField(Kind::Text, blankLines, field);
    text = decodeText(field);
    return read;
}

bool FieldReader::readNumber(double &value)
{
    QByteArray field;
    return readField(Kind::Number, BlankLines::Skip, field) && parseNumber(field, value);
}

bool FieldReader::readValue(QByteArray &value, bool *quoted)
{
    return readField(Kind::Number, BlankLines::Skip, value, quoted);
}

bool FieldReader::atField()
{
    for (;;) {
        skipBlanks();
        if (!isLineBreak(peek()))
            return peek() != EndOfFile;
        skipLineBreak();
    }
}

bool parseNumber(QByteArrayView text, double &value)
{
    text = text.trimmed();
    const qsizetype size = text.size();
    qsizetype at = 0;
    // std::from_chars reads "." whatever the locale, but wants no "+" and "e" for the exponent.
    std::string number;
    // The power of ten of the first significant digit, to tell an overflow from an underflow.
    long long magnitude = 0;
    bool significant = false;
    auto readDigits = [&](bool fraction) {
        const qsizetype start = at;
        for (; at < size && isDigit(text[at]); ++at) {
            significant = significant || text[at] != '0';
            if (significant != fraction)
                magnitude += fraction ? -1 : 1;
            number += text[at];
        }
        return at - start;
    };

    if (at < size && (text[at] == '+' || text[at] == '-')) {
        if (text[at] == '-')
            number += '-';
        ++at;
    }
    qsizetype digits = readDigits(false);
    if (at < size && text[at] == '.') {
        number += '.';
        ++at;
        digits += readDigits(true);
    }
    if (digits == 0)
        return false;
    long long exponent = 0;
    if (at < size && QByteArrayView("EeDd").contains(text[at])) {
        number += 'e';
        ++at;
        const bool negative = at < size && text[at] == '-';
        if (at < size && (text[at] == '+' || text[at] == '-'))
            number += text[at++];
        if (at == size || !isDigit(text[at]))
            return false;
        for (; at < size && isDigit(text[at]); ++at) {
            exponent = std::min(exponent * 10 + (text[at] - '0'), 1000000000LL);
            number += text[at];
        }
        if (negative)
            exponent = -exponent;
    }
    if (at != size)
        return false;

    double parsed = 0;
    const char *end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, parsed);
    if (error == std::errc::result_out_of_range) {
        // Too small for a double is as good as 0; too large is no value at all.
        if (significant && magnitude + exponent > 0)
            return false;
        parsed = 0;
    } else if (error != std::errc() || stop != end) {
        return false;
    }
    value = parsed;
    return true;
}

qsizetype numberPrefixLength(QByteArrayView text)
{
    const qsizetype size = text.size();
    qsizetype at = 0;
    auto skipDigits = [&] {
        const qsizetype start = at;
        while (at < size && isDigit(text[at]))
            ++at;
        return at - start;
    };
    if (at < size && (text[at] == '+' || text[at] == '-'))
        ++at;
    qsizetype digits = skipDigits();
    if (at < size && text[at] == '.') {
        ++at;
        digits += skipDigits();
    }
    if (digits == 0)
        return 0;
    const qsizetype mantissaEnd = at;
    if (at < size && QByteArrayView("EeDd").contains(text[at])) {
        ++at;
        if (at < size && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (skipDigits() == 0)
            return mantissaEnd;
    }
    return at;
}

bool leadingNumber(QStringView text, double &value)
{
    qsizetype start = 0;
    while (start < text.size() && isBlank(text[start].unicode()))
        ++start;
    // Any character beyond Latin-1 ends the number, and so does the "?" it turns into.
    const QByteArray latin = text.sliced(start).toLatin1();
    const qsizetype length = numberPrefixLength(latin);
    if (length == 0) {
        value = 0;
        return true;
    }
    return parseNumber(QByteArrayView(latin).first(length), value);
}
