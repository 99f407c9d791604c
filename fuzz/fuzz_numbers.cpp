// The number reader against the C library: every text the syntax takes must read as strtod and
// strtof read it (correctly rounded, the sign of a zero included), whole numbers must be the
// nearest, and the syntax itself must be the one a regular expression states.

#include "decimalnumber.h"
#include "fuzzsupport.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>

namespace {

const std::regex syntax(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([EeDd][+-]?[0-9]+)?)");

std::string cSyntax(std::string_view text)
{
    std::string c(text);
    for (char &letter : c) {
        if (letter == 'D' || letter == 'd')
            letter = 'e';
    }
    return c;
}

// The C library gives infinity where the number does not fit; otherwise the same value with
// the same sign, also for a zero.
template<typename Float> bool agrees(bool fits, Float value, Float expected)
{
    if (fits != std::isfinite(expected))
        return false;
    return !fits || (value == expected && std::signbit(value) == std::signbit(expected));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text = bytesOf(data, size);
    const std::optional<DecimalNumber> number = DecimalNumber::parse(text);
    const std::size_t prefix = DecimalNumber::prefixLength(text);
    // The expression is checked on short texts only: the library's matcher recurses per byte.
    if (size <= 256 && number.has_value() != std::regex_match(std::string(text), syntax))
        finding("the syntax differs from its expression");
    if (number.has_value() != (prefix == size && size > 0))
        finding("a whole number text is not its own longest number prefix");
    if (prefix > 0 && !DecimalNumber::parse(text.substr(0, prefix)))
        finding("the number prefix is not a number");
    if (!number)
        return 0;

    const std::string c = cSyntax(text);
    double value = 0;
    if (!agrees(number->toDouble(value), value, std::strtod(c.c_str(), nullptr)))
        finding("double differs from strtod");
    float single = 0;
    if (!agrees(number->toSingle(single), single, std::strtof(c.c_str(), nullptr)))
        finding("float differs from strtof");

    // The nearest whole number: a long double settles it unless the text lies within its
    // precision of a half.
    std::int16_t whole = 0;
    const bool fitsWhole = number->toWhole16(whole);
    const long double exact = std::strtold(c.c_str(), nullptr);
    const long double nearest = std::nearbyint(exact);
    if (std::fabs(std::fabs(exact - std::trunc(exact)) - 0.5L) > 1e-12L * (1 + std::fabs(exact))) {
        if (fitsWhole != (nearest >= -32768 && nearest <= 32767) || (fitsWhole && whole != nearest))
            finding("whole number is not the nearest");
    } else if (fitsWhole && std::fabs(whole - exact) > 0.5L + 1e-9L) {
        finding("whole number is not next to a half");
    }
    // Whole numbers this small are exact in a long double; a fraction may round away in it.
    if (number->isWhole() && std::fabs(exact) < 1e15L && exact != std::trunc(exact))
        finding("a number with a fraction counts as whole");
    return 0;
}
