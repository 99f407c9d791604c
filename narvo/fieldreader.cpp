#include "fieldreader.h"

#include "inputerror.h"

#include <cfloat>
#include <charconv>
#include <cmath>

FieldReader::FieldReader(std::string text, std::string fileName)
    : m_text(std::move(text))
    , m_fileName(std::move(fileName))
{
}

void FieldReader::fail(const std::string &message) const
{
    throw InputError(m_fileName + ", line " + std::to_string(m_line) + ": " + message);
}

std::string FieldReader::field(const std::string &what, bool &quoted)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (m_pos < m_text.size()
           && (isBlank(m_text[m_pos]) || m_text[m_pos] == '\r' || m_text[m_pos] == '\n')) {
        if (m_text[m_pos] == '\n')
            ++m_line;
        ++m_pos;
    }
    if (m_pos >= m_text.size())
        fail("the file ends before " + what);
    std::string value;
    quoted = m_text[m_pos] == '"';
    if (quoted) {
        const std::size_t close = m_text.find('"', m_pos + 1);
        if (close == std::string::npos)
            fail("the text in quotes for " + what + " has no closing quote");
        value = m_text.substr(m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
    } else {
        const std::size_t end = m_text.find_first_of(", \t\r\n", m_pos);
        value = m_text.substr(m_pos, end == std::string::npos ? std::string::npos : end - m_pos);
        m_pos = end == std::string::npos ? m_text.size() : end;
    }
    while (m_pos < m_text.size() && isBlank(m_text[m_pos]))
        ++m_pos;
    if (m_pos < m_text.size() && m_text[m_pos] == ',')
        ++m_pos;
    return value;
}

double FieldReader::number(const std::string &what)
{
    bool quoted = false;
    const std::string text = field(what, quoted);
    // from_chars takes no plus sign; the data files may carry one.
    const std::size_t skip = !text.empty() && text[0] == '+' && text.size() > 1 && text[1] != '-';
    double value = 0;
    const char *first = text.data() + skip;
    const char *last = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (quoted || text.empty() || ec == std::errc::invalid_argument || ptr != last)
        fail(what + " must be a number, but the field is \"" + text + "\"");
    if (ec == std::errc::result_out_of_range || !std::isfinite(value) || std::fabs(value) > FLT_MAX)
        fail(what + " = " + text + " does not fit a single-precision number");
    return value;
}

int FieldReader::integer(const std::string &what)
{
    // Rounded half to even, as the default floating-point rounding does.
    const double value = std::nearbyint(number(what));
    if (value < -32768 || value > 32767)
        fail(what + " does not fit a 16-bit integer");
    return static_cast<int>(value);
}

void FieldReader::skip(const std::string &what)
{
    bool quoted = false;
    field(what, quoted);
}
