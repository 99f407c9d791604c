/*
 * Reads a stream of values split by blanks, line ends or one comma, each optionally in double
 * quotes, and turns them into checked numbers. field() does the reading: it skips blanks and line
 * ends, records the value's line for messages, takes the value, then consumes its trailing
 * separator so that the next call starts at the next value. number(), real(), integer() and skip()
 * each read one field through it, and atValue() tells whether one remains. Every refusal throws
 * InputError naming the file and, where it helps, the line.
 */
#include "fieldreader.h"

#include "inputerror.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Stands for the end of the stream in peek(); it cannot clash with a character, which the stream
// peeks as a non-negative value.
constexpr int kEnd = -1;
// A value longer than this is no data; the file is refused rather than read into memory.
constexpr std::size_t kLongestValue = 64 * 1024;

bool isBlank(int c)
{
    return c == ' ' || c == '\t';
}

bool isLineEnd(int c)
{
    return c == '\n' || c == '\r';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

enum class Parsed { Number, TooLarge, NotANumber };

// Copies the text into a form from_chars accepts: a '-' is kept and a '+' dropped, and E, e, D or
// d becomes 'e', so "+1.5D+3" reaches from_chars as "1.5e+3", which is 1500. No digits, a bare
// exponent letter or any trailing character give NotANumber.
Parsed parse(std::string_view text, double &value)
{
    // from_chars reads "." whatever the locale, but wants no "+" and "e" for the exponent.
    std::string number;
    std::size_t at = 0;
    const std::size_t size = text.size();
    // The power of ten of the first significant digit, to tell an overflow from an underflow.
    long long magnitude = 0;
    bool significant = false;
    const auto digits = [&](bool fraction) {
        const std::size_t start = at;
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
    std::size_t count = digits(false);
    if (at < size && text[at] == '.') {
        number += '.';
        ++at;
        count += digits(true);
    }
    if (count == 0)
        return Parsed::NotANumber;
    long long exponent = 0;
    if (at < size && std::string_view("EeDd").find(text[at]) != std::string_view::npos) {
        number += 'e';
        ++at;
        const bool negative = at < size && text[at] == '-';
        if (at < size && (text[at] == '+' || text[at] == '-'))
            number += text[at++];
        if (at == size || !isDigit(text[at]))
            return Parsed::NotANumber;
        for (; at < size && isDigit(text[at]); ++at) {
            // The clamp keeps a very long exponent from overflowing; from_chars still sees all of
            // its digits.
            exponent = std::min(exponent * 10 + (text[at] - '0'), 1000000000LL);
            number += text[at];
        }
        if (negative)
            exponent = -exponent;
    }
    if (at != size)
        return Parsed::NotANumber;
    const char *end = number.data() + number.size();
    const auto [stop, error] = std::from_chars(number.data(), end, value);
    // from_chars leaves value untouched when out of range, so an overflow is refused and an
    // underflow is set to 0 here.
    if (error == std::errc::result_out_of_range) {
        if (significant && magnitude + exponent > 0)
            return Parsed::TooLarge;
        value = 0; // too small for a double is as good as 0
        return Parsed::Number;
    }
    return error == std::errc() && stop == end ? Parsed::Number : Parsed::NotANumber;
}

} // namespace

FieldReader::FieldReader(std::istream &in, std::string fileName)
    : m_in(in)
    , m_fileName(std::move(fileName))
{
    // Editors may start a UTF-8 file with a byte order mark; it is not part of the first value.
    const auto start = m_in.tellg();
    char mark[3] = {};
    // An unseekable stream is not checked; otherwise a short read or a different mark clears the
    // failure state and rewinds to the start.
    if (start != std::streampos(-1) && m_in.read(mark, 3)
        && std::string_view(mark, 3) == "\xEF\xBB\xBF")
        return;
    m_in.clear();
    m_in.seekg(start);
}

// Same rules as an unquoted value in the file, but a value too large also gives nothing.
std::optional<double> FieldReader::parseNumber(std::string_view text)
{
    double value = 0;
    if (parse(text, value) != Parsed::Number)
        return std::nullopt;
    return value;
}

void FieldReader::fail(const std::string &message) const
{
    throw InputError(m_fileName + ", line " + std::to_string(m_valueLine) + ": " + message);
}

int FieldReader::peek()
{
    const int c = m_in.peek();
    return c == std::char_traits<char>::eof() ? kEnd : c;
}

void FieldReader::advance()
{
    m_in.get();
}

void FieldReader::skipBlanks()
{
    while (isBlank(peek()))
        advance();
}

void FieldReader::skipLineEnd()
{
    // "\r\n" counts as one line end, as does a lone '\r' or '\n'.
    if (peek() == '\r') {
        advance();
        if (peek() == '\n')
            advance();
    } else if (peek() == '\n') {
        advance();
    }
    ++m_line;
}

std::string FieldReader::field(const std::string &what, bool &quoted)
{
    skipBlanks();
    while (isLineEnd(peek())) {
        skipLineEnd();
        skipBlanks();
    }
    // Set before the value is read, so a message names the value's own line, not the line where
    // its separator ended.
    m_valueLine = m_line;
    if (peek() == kEnd) {
        if (m_in.bad())
            fail("the file cannot be read");
        // Blank lines after the last value would make a line number misleading.
        throw InputError(m_fileName + ": the file ends after " + std::to_string(m_fields)
                         + (m_fields == 1 ? " value" : " values") + ", before " + what);
    }
    ++m_fields;
    std::string value;
    const auto take = [&] {
        if (value.size() >= kLongestValue)
            fail(what + " is longer than any value can be");
        value += static_cast<char>(peek());
        advance();
    };
    int c = peek();
    quoted = c == '"';
    if (quoted) {
        advance();
        // An unclosed quote ends the value at the line end.
        while ((c = peek()) != kEnd && c != '"' && !isLineEnd(c))
            take();
        if (c == '"')
            advance();
    } else {
        while ((c = peek()) != kEnd && c != ',' && !isLineEnd(c) && !isBlank(c))
            take();
    }
    // The separator: blanks, line ends, then at most one comma.
    skipBlanks();
    while (isLineEnd(peek())) {
        skipLineEnd();
        skipBlanks();
    }
    if (peek() == ',')
        advance();
    return value;
}

double FieldReader::number(const std::string &what, std::string &text)
{
    bool quoted = false;
    text = field(what, quoted);
    double value = 0;
    // Quoted text is never read as a number, even "3".
    const Parsed parsed = quoted ? Parsed::NotANumber : parse(text, value);
    if (parsed == Parsed::TooLarge)
        fail(what + " = " + text + " is too large");
    if (parsed != Parsed::Number) {
        fail(what + " must be a number, but "
             + (text.empty() ? std::string("it is empty")
                             : "it is \"" + text + (quoted ? "\", a text in quotes" : "\"")));
    }
    return value;
}

double FieldReader::real(const std::string &what)
{
    std::string text;
    const double value = number(what, text);
    // Lotmara keeps the value in single precision: it must round to a finite float.
    if (!(std::fabs(value) < 0x1.ffffffp127))
        fail(what + " = " + text + " does not fit a single-precision number");
    return value;
}

int FieldReader::integer(const std::string &what)
{
    std::string text;
    const double value = number(what, text);
    // Half to even, whatever the floating-point rounding mode is.
    const double below = std::floor(value);
    const double fraction = value - below;
    double whole = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
        whole = below + 1;
    if (whole < -32768 || whole > 32767)
        fail(what + " = " + text + " does not fit a 16-bit integer (-32768 to 32767)");
    return static_cast<int>(whole);
}

void FieldReader::skip(const std::string &what)
{
    bool quoted = false;
    field(what, quoted);
}

bool FieldReader::atValue()
{
    // Consumes blanks and line ends, counting lines, so a field() that follows starts at the
    // value.
    skipBlanks();
    while (isLineEnd(peek())) {
        skipLineEnd();
        skipBlanks();
    }
    return peek() != kEnd;
}
