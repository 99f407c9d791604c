#include "valuereader.h"

#include "inputerror.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

// The value as a message shows it: bytes that show nothing (a form feed, a tab) are written as
// their code, so that the user sees why "0" followed by one of them is not a number.
std::string shown(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            char code[8];
            std::snprintf(code, sizeof code, "<%02X>", byte);
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace

ValueReader::ValueReader(std::istream &in, std::string fileName)
    : m_source(in)
    , m_reader(m_source)
    , m_fileName(std::move(fileName))
{
}

void ValueReader::fail(const std::string &message) const
{
    throw InputError(m_fileName + ", line " + std::to_string(m_reader.fieldLine()) + ": "
                     + message);
}

std::string ValueReader::value(const std::string &what, bool &quoted)
{
    std::string value;
    if (!m_reader.readValue(value, &quoted)) {
        if (m_reader.fault() == FieldReader::Fault::TooLong)
            fail(what + " is longer than any value can be ("
                 + std::to_string(FieldReader::MaxFieldBytes) + " bytes at most)");
        if (m_reader.fault() == FieldReader::Fault::Unreadable)
            throw InputError(m_fileName + ": the file cannot be read, before " + what);
        // Blank lines after the last value would make a line number misleading.
        throw InputError(m_fileName + ": the file ends after " + std::to_string(m_values)
                         + (m_values == 1 ? " value" : " values") + ", before " + what);
    }
    ++m_values;
    return value;
}

DecimalNumber ValueReader::number(const std::string &what, std::string &text)
{
    bool quoted = false;
    text = value(what, quoted);
    const std::optional<DecimalNumber> number = quoted ? std::nullopt : DecimalNumber::parse(text);
    if (!number) {
        fail(what + " must be a number, but "
             + (text.empty()
                    ? std::string("it is empty")
                    : "it is \"" + shown(text) + (quoted ? "\", a text in quotes" : "\"")));
    }
    return *number;
}

double ValueReader::real(const std::string &what)
{
    std::string text;
    const DecimalNumber number = this->number(what, text);
    // Lotmara keeps the value in single precision: it must round to a finite float.
    float single = 0;
    double value = 0;
    if (!number.toSingle(single) || !number.toDouble(value))
        fail(what + " = " + text + " is too large: it does not fit a single-precision number");
    return value;
}

int ValueReader::integer(const std::string &what)
{
    std::string text;
    std::int16_t value = 0;
    if (!number(what, text).toWhole16(value))
        fail(what + " = " + text + " does not fit a 16-bit integer (-32768 to 32767)");
    return value;
}

void ValueReader::skip(const std::string &what)
{
    bool quoted = false;
    value(what, quoted);
}
