#include "decimalnumber.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isExponentLetter(char c)
{
    return c == 'E' || c == 'e' || c == 'D' || c == 'd';
}

// An exponent beyond this is as good as infinite for every precision; capping it keeps the
// arithmetic on it from overflowing however many digits it has.
constexpr long long ExponentCap = 1'000'000'000;

// Reads the number at the start of the text into its sign, significant digits and exponent
// (the value being 0.<digits> times ten to it), and says how many characters it took: 0 when
// the text does not start with a number.
std::size_t scan(std::string_view text, bool &negative, std::string &digits, long long &exponent)
{
    const std::size_t size = text.size();
    std::size_t at = 0;
    negative = false;
    digits.clear();
    if (at < size && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';

    // The power of ten of the position after the first significant digit, counted as the
    // mantissa goes by.
    long long magnitude = 0;
    std::size_t mantissaDigits = 0;
    for (; at < size && isDigit(text[at]); ++at, ++mantissaDigits) {
        if (!digits.empty() || text[at] != '0')
            digits += text[at];
    }
    magnitude = static_cast<long long>(digits.size());
    if (at < size && text[at] == '.') {
        ++at;
        for (; at < size && isDigit(text[at]); ++at, ++mantissaDigits) {
            if (digits.empty() && text[at] == '0')
                --magnitude;
            else
                digits += text[at];
        }
    }
    if (mantissaDigits == 0)
        return 0;

    long long written = 0;
    if (at < size && isExponentLetter(text[at])) {
        std::size_t e = at + 1;
        bool negativeExponent = false;
        if (e < size && (text[e] == '+' || text[e] == '-'))
            negativeExponent = text[e++] == '-';
        if (e < size && isDigit(text[e])) {
            for (; e < size && isDigit(text[e]); ++e)
                written = std::min(written * 10 + (text[e] - '0'), ExponentCap);
            if (negativeExponent)
                written = -written;
            at = e;
        }
    }

    const auto lastSignificant = digits.find_last_not_of('0');
    digits.resize(lastSignificant == std::string::npos ? 0 : lastSignificant + 1);
    exponent = digits.empty() ? 0 : magnitude + written;
    return at;
}

} // namespace

std::optional<DecimalNumber> DecimalNumber::parse(std::string_view text)
{
    DecimalNumber number;
    const std::size_t length = scan(text, number.m_negative, number.m_digits, number.m_exponent);
    if (length == 0 || length != text.size())
        return std::nullopt;
    return number;
}

std::size_t DecimalNumber::prefixLength(std::string_view text)
{
    bool negative = false;
    std::string digits;
    long long exponent = 0;
    return scan(text, negative, digits, exponent);
}

template<typename Float> bool DecimalNumber::toFloating(Float &value) const
{
    const Float zero = m_negative ? -Float(0) : Float(0);
    if (m_digits.empty()) {
        value = zero;
        return true;
    }
    // from_chars rounds correctly and reads "." whatever the locale; it takes no "+".
    const std::string text
        = (m_negative ? "-0." : "0.") + m_digits + 'e' + std::to_string(m_exponent);
    Float parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error == std::errc::result_out_of_range) {
        // Out of range either way: too large rounds to infinity, too small to zero. The first
        // significant digit's place tells which.
        if (m_exponent > 0)
            return false;
        value = zero;
        return true;
    }
    if (error != std::errc() || end != text.data() + text.size())
        return false;
    value = parsed;
    return true;
}

bool DecimalNumber::toDouble(double &value) const
{
    return toFloating(value);
}

bool DecimalNumber::toSingle(float &value) const
{
    return toFloating(value);
}

bool DecimalNumber::toWhole16(std::int16_t &value) const
{
    // From here on the number is below 100000, so its whole part fits a long.
    if (m_exponent > 5)
        return false;
    long whole = 0;
    const long long digits = static_cast<long long>(m_digits.size());
    for (long long k = 0; k < m_exponent; ++k)
        whole = whole * 10 + (k < digits ? m_digits[static_cast<std::size_t>(k)] - '0' : 0);
    // The first digit of the fraction decides, and behind a 5 any further digit; the digits
    // carry no trailing zeros, so a 5 with nothing behind it is exactly a half.
    if (m_exponent >= 0 && m_exponent < digits) {
        const char first = m_digits[static_cast<std::size_t>(m_exponent)];
        const bool more = m_exponent + 1 < digits;
        if (first > '5' || (first == '5' && (more || whole % 2 != 0)))
            ++whole;
    }
    if (m_negative)
        whole = -whole;
    if (whole < std::numeric_limits<std::int16_t>::min()
        || whole > std::numeric_limits<std::int16_t>::max())
        return false;
    value = static_cast<std::int16_t>(whole);
    return true;
}
