/*
 * Splits bytes from a ByteSource into comma- and line-separated fields through a 64 KiB buffer,
 * which peek refills only when it is used up. take copies one byte into the field and counts it
 * against MaxFieldBytes. readField skips the blanks before a field, reads it quoted or bare, and
 * then consumes its separator. skipLineBreak is the only place that counts lines, and it counts CR
 * LF once. A fault is sticky: once set, every later read returns false without touching the
 * source.
 */
#include "fieldreader.h"

#include <algorithm>
#include <cstring>
#include <istream>

namespace {

constexpr std::size_t ChunkBytes = 64 * 1024;

bool isBlank(int byte)
{
    return byte == ' ' || byte == '\t';
}

bool isLineBreak(int byte)
{
    return byte == '\n' || byte == '\r';
}

} // namespace

// Gives out the view from front to back and returns 0 once it is empty.
std::ptrdiff_t MemorySource::read(char *buffer, std::size_t size)
{
    const std::size_t count = std::min(size, m_bytes.size());
    std::memcpy(buffer, m_bytes.data(), count);
    m_bytes.remove_prefix(count);
    return static_cast<std::ptrdiff_t>(count);
}

// A short read at the end of the stream sets eof and fail but not bad, so it returns the bytes it
// did get; only bad gives -1.
std::ptrdiff_t StreamSource::read(char *buffer, std::size_t size)
{
    m_in.read(buffer, static_cast<std::streamsize>(size));
    if (m_in.bad())
        return -1;
    return static_cast<std::ptrdiff_t>(m_in.gcount());
}

// peek loads the first chunk, so the byte order mark is checked only at the very start of the
// source.
FieldReader::FieldReader(ByteSource &source)
    : m_source(source)
{
    // Editors may start a UTF-8 file with a byte order mark; it is not part of the first field.
    if (peek() == 0xEF && std::string_view(m_buffer).starts_with("\xEF\xBB\xBF"))
        m_position += 3;
}

int FieldReader::peek()
{
    // m_atEnd keeps the source from being asked again once it has returned 0 or -1.
    if (m_position == m_buffer.size()) {
        if (m_atEnd)
            return EndOfFile;
        m_buffer.resize(ChunkBytes);
        const std::ptrdiff_t read = m_source.read(m_buffer.data(), ChunkBytes);
        // A failed read leaves an empty buffer, so m_position 0 still equals its size.
        m_buffer.resize(static_cast<std::size_t>(std::max<std::ptrdiff_t>(read, 0)));
        m_position = 0;
        if (read <= 0) {
            if (read < 0)
                m_fault = Fault::Unreadable;
            m_atEnd = true;
            return EndOfFile;
        }
    }
    // The cast to unsigned char keeps bytes from 0x80 up apart from EndOfFile (-1).
    return static_cast<unsigned char>(m_buffer[m_position]);
}

bool FieldReader::take(std::string *field)
{
    // The check comes before the count, so with 65536 allowed the 65537th byte faults; quotes and
    // dropped bytes count too.
    if (m_span == MaxFieldBytes) {
        m_fault = Fault::TooLong;
        return false;
    }
    ++m_span;
    if (field)
        field->push_back(m_buffer[m_position]);
    advance();
    return true;
}

void FieldReader::skipBlanks()
{
    while (isBlank(peek()))
        advance();
}

void FieldReader::skipLineBreak()
{
    const int byte = peek();
    if (!isLineBreak(byte))
        return;
    advance();
    // CR LF is one line break, and so is a CR alone.
    if (byte == '\r' && peek() == '\n')
        advance();
    ++m_line;
}

void FieldReader::skipBlankLines()
{
    skipBlanks();
    while (isLineBreak(peek())) {
        skipLineBreak();
        skipBlanks();
    }
}

bool FieldReader::readField(Kind kind, BlankLines blankLines, std::string &field, bool *quoted)
{
    field.clear();
    if (quoted)
        *quoted = false;
    // A fault from an earlier field stops every later read.
    if (m_fault != Fault::None)
        return false;
    if (blankLines == BlankLines::Skip)
        skipBlankLines();
    else
        skipBlanks();
    if (peek() == EndOfFile)
        return false;

    // Set after skipping blank lines, so it is the line where the field itself begins.
    m_fieldLine = m_line;
    m_span = 0;
    int byte = 0;
    if (peek() == '"') {
        if (quoted)
            *quoted = true;
        take(nullptr);
        // An unclosed quote ends at the line break, which is left to be read as the separator.
        while ((byte = peek()) != EndOfFile && byte != '"' && !isLineBreak(byte)) {
            if (!take(&field))
                return false;
        }
        if (byte == '"' && !take(nullptr))
            return false;
        // After the closing quote a text passes over the bytes up to its separator, and they still
        // count toward the span.
        if (kind == Kind::Text) {
            while ((byte = peek()) != EndOfFile && byte != ',' && !isLineBreak(byte)) {
                if (!take(nullptr))
                    return false;
            }
        }
    } else {
        while ((byte = peek()) != EndOfFile && byte != ',' && !isLineBreak(byte)
               && !(kind == Kind::Value && isBlank(byte))) {
            if (!take(&field))
                return false;
        }
        // Only a bare text can end in blanks; a value stops at its first blank.
        while (!field.empty() && isBlank(field.back()))
            field.pop_back();
    }

    // A value also takes the line ends after it as blanks, so that a comma at the start of the
    // next line still belongs to its separator; blank lines before a field are skipped anyway.
    if (kind == Kind::Value)
        skipBlankLines();
    else
        skipBlanks();
    // At most one comma is consumed, so in "1,,2" the second read finds a comma at once and
    // returns an empty value.
    if (peek() == ',')
        advance();
    else
        skipLineBreak();
    // A fault raised while reading the separator also makes the field fail.
    return m_fault == Fault::None;
}

bool FieldReader::readText(std::string &text, BlankLines blankLines)
{
    return readField(Kind::Text, blankLines, text, nullptr);
}

bool FieldReader::readValue(std::string &value, bool *quoted)
{
    return readField(Kind::Value, BlankLines::Skip, value, quoted);
}
