#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

// Where a FieldReader gets its bytes from: a file, a stream or memory.
class ByteSource
{
public:
    virtual ~ByteSource() = default;

    // Copies up to 'size' bytes into 'buffer' and says how many it copied: 0 at the end, -1 when
    // the source cannot be read.
    virtual std::ptrdiff_t read(char *buffer, std::size_t size) = 0;
};

class MemorySource final : public ByteSource
{
public:
    explicit MemorySource(std::string_view bytes)
        : m_bytes(bytes)
    {
    }

    std::ptrdiff_t read(char *buffer, std::size_t size) override;

private:
    std::string_view m_bytes;
};

class StreamSource final : public ByteSource
{
public:
    explicit StreamSource(std::istream &in)
        : m_in(in)
    {
    }

    std::ptrdiff_t read(char *buffer, std::size_t size) override;

private:
    std::istream &m_in;
};

// Reads the data files field by field, in the one syntax that Lotmara and its solvers share.
//
// Fields are separated by commas and line ends (LF, CR or CR LF). Blanks, which are the space
// and the tab and nothing else, are skipped before a field. A form feed, a vertical tab or any
// other byte is part of the field it stands in.
//
// A value (a number, or any field read as one) also ends at a blank, so several values may
// share a line; the blanks and line ends after it belong to its separator, which ends with at
// most one comma: "1 2", "1,2", "1 , 2" and "1\n,2" each hold two values, "1,,2" holds three,
// the second empty. A text runs to the next comma or line end, inner blanks included and blanks
// at its end dropped, and is followed by at most one comma or one line end. Either may stand in
// double quotes, which are removed and which a text needs when it holds a comma; a quote left
// open ends at the line end, and whatever stands between a text's closing quote and its
// separator is dropped. A UTF-8 byte order mark at the very start is skipped.
//
// No field may span more than MaxFieldBytes bytes of the file, quotes included: a longer one is
// a fault of the file, whether the field is wanted or only passed over. The source is read in
// pieces, so only the fields asked for cost anything, however large the file.
class FieldReader
{
public:
    enum class BlankLines { Skip, Keep };
    enum class Fault { None, Unreadable, TooLong };

    static constexpr std::size_t MaxFieldBytes = 64 * 1024;

    explicit FieldReader(ByteSource &source);

    // The next text. Blank lines before it are skipped, or with BlankLines::Keep an empty line
    // is an empty text. False when the file ends before the field or at a fault; the text then
    // holds what was read of it.
    bool readText(std::string &text, BlankLines blankLines = BlankLines::Skip);

    // The next value, as it stands; 'quoted' tells whether it stood in quotes. False when the
    // file ends before the field or at a fault.
    bool readValue(std::string &value, bool *quoted = nullptr);

    // Why reading stopped short of the end of the file, if it did.
    Fault fault() const { return m_fault; }

    // The line, counted from 1, on which the last field read begins.
    long long fieldLine() const { return m_fieldLine; }

private:
    enum class Kind { Text, Value };

    static constexpr int EndOfFile = -1;

    bool readField(Kind kind, BlankLines blankLines, std::string &field, bool *quoted);
    int peek();
    void advance() { ++m_position; }
    bool take(std::string *field);
    void skipBlanks();
    void skipLineBreak();
    void skipBlankLines();

    ByteSource &m_source;
    std::string m_buffer;
    std::size_t m_position = 0;
    bool m_atEnd = false;
    Fault m_fault = Fault::None;
    std::size_t m_span = 0; // bytes of the field being read
    long long m_line = 1;
    long long m_fieldLine = 1;
};
