#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A number as the data files write it: an optional sign, digits with an optional decimal point
// (always ".", whatever the user's locale) and an optional exponent after E or D in either
// letter case, with a sign of its own ("1.5E-03", "-.25", "2.", "+7", "0.1D+01"). Nothing else
// is a number: no blanks, no "inf" or "nan", no hexadecimal, no comma.
//
// The number keeps its decimal digits, so that each field rounds it once, to the precision the
// field holds: going through a double first would round twice and could land on the wrong
// float ("1.0000000596046448" is 1.00000012 as a float, not 1).
class DecimalNumber
{
public:
    // The number the whole text writes, or nothing.
    static std::optional<DecimalNumber> parse(std::string_view text);

    // How many characters at the start of the text write a number: an exponent letter counts
    // only when digits follow it ("7e+" gives 1). 0 when the text does not start with one.
    static std::size_t prefixLength(std::string_view text);

    // The nearest double or float. False when the number rounds to infinity there; a number
    // too small for it is a zero that keeps the number's sign.
    bool toDouble(double &value) const;
    bool toSingle(float &value) const;

    // Whether the number has no fraction ("3", "3.0" and "1E+00" are whole).
    bool isWhole() const { return static_cast<long long>(m_digits.size()) <= m_exponent; }

    // The nearest whole number, a half rounded to the even one ("2.5" is 2, "3.5" is 4). False
    // outside a 16-bit integer's range, -32768 to 32767.
    bool toWhole16(std::int16_t &value) const;

private:
    template<typename Float> bool toFloating(Float &value) const;

    bool m_negative = false;
    // The significant digits without leading or trailing zeros; empty for a zero.
    std::string m_digits;
    // The value is 0.<digits> times ten to this power.
    long long m_exponent = 0;
};
