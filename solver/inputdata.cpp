#include "inputdata.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <charconv>
#include <cmath>
#include <string>

namespace {

// No number of a field is longer; a longer value is refused without reading it to its end.
constexpr qsizetype MaxNumberLength = 256;

struct Field
{
    QByteArray text;
    bool quoted = false;
    bool tooLong = false;
};

bool isBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits a file into its values while reading it a piece at a time.
class FieldReader
{
public:
    explicit FieldReader(QIODevice &device)
        : m_device(device)
    {
    }

    // Skips the blanks before the next value; false when the file ends first.
    bool atField()
    {
        while (isBlank(peek()))
            advance();
        return peek() != -1;
    }

    // Reads the value that starts here, with the separator after it. A number is given up as
    // soon as it is longer than any number can be.
    Field next(bool number)
    {
        Field field;
        auto keep = [&field, number](int c) {
            if (field.text.size() < MaxNumberLength)
                field.text += char(c);
            else
                field.tooLong = true;
            return !(number && field.tooLong);
        };
        int c = peek();
        if (c == ',') {
            advance();
            return field;
        }
        if (c == '"') {
            field.quoted = true;
            advance();
            while ((c = peek()) != -1) {
                advance();
                if (c == '"')
                    break;
                if (!keep(c))
                    return field;
            }
        }
        // The value itself, or whatever follows a closing quote up to the next separator.
        while ((c = peek()) != -1 && c != ',' && !isBlank(c)) {
            if (!keep(c))
                return field;
            advance();
        }
        while (isBlank(peek()))
            advance();
        if (peek() == ',')
            advance();
        return field;
    }

    bool failed() const { return m_failed; }

private:
    int peek()
    {
        if (m_position == m_buffer.size() && !fill())
            return -1;
        return uchar(m_buffer[m_position]);
    }

    void advance() { ++m_position; }

    bool fill()
    {
        if (m_end)
            return false;
        m_buffer.resize(64 * 1024);
        const qint64 count = m_device.read(m_buffer.data(), m_buffer.size());
        m_failed = count < 0;
        m_end = count <= 0;
        m_buffer.resize(qMax<qint64>(count, 0));
        m_position = 0;
        return !m_end;
    }

    QIODevice &m_device;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_end = false;
    bool m_failed = false;
};

struct Decimal
{
    std::string text;       // the number in the form std::from_chars reads
    long long magnitude = 0; // roughly the power of ten of its first digit
};

// Checks the form [+-]digits[.digits][(E|e|D|d)[+-]digits], with digits on at least one side
// of the point.
std::optional<Decimal> decimal(QByteArrayView token)
{
    Decimal number;
    qsizetype i = 0;
    const qsizetype size = token.size();
    auto isDigit = [&token, size](qsizetype at) {
        return at < size && token[at] >= '0' && token[at] <= '9';
    };
    if (i < size && (token[i] == '+' || token[i] == '-')) {
        if (token[i] == '-')
            number.text += '-';
        ++i;
    }
    bool digits = false;
    bool nonZero = false;
    long long beforePoint = 0;
    for (; isDigit(i); ++i) {
        number.text += token[i];
        digits = true;
        if (nonZero || token[i] != '0') {
            nonZero = true;
            ++beforePoint;
        }
    }
    long long leadingZeros = 0;
    if (i < size && token[i] == '.') {
        number.text += '.';
        for (++i; isDigit(i); ++i) {
            number.text += token[i];
            digits = true;
            if (!nonZero && token[i] == '0')
                ++leadingZeros;
            else
                nonZero = true;
        }
    }
    if (!digits)
        return std::nullopt;
    long long exponent = 0;
    if (i < size && (token[i] == 'E' || token[i] == 'e' || token[i] == 'D' || token[i] == 'd')) {
        number.text += 'e';
        ++i;
        bool negative = false;
        if (i < size && (token[i] == '+' || token[i] == '-')) {
            negative = token[i] == '-';
            number.text += token[i];
            ++i;
        }
        if (!isDigit(i))
            return std::nullopt;
        for (; isDigit(i); ++i) {
            number.text += token[i];
            exponent = qMin(exponent * 10 + (token[i] - '0'), 1000000000LL);
        }
        if (negative)
            exponent = -exponent;
    }
    if (i != size)
        return std::nullopt;
    number.magnitude = (beforePoint > 0 ? beforePoint : -leadingZeros) + exponent;
    return number;
}

// Reads the decimal number as a value of type T. A number too large for T gives nothing; one
// too small for it becomes zero, or the nearest value that T holds.
template<class T>
std::optional<T> decimalValue(const Decimal &number)
{
    const char *first = number.text.data();
    const char *last = first + number.text.size();
    T value {};
    const auto [end, error] = std::from_chars(first, last, value);
    if (end != last)
        return std::nullopt;
    if (error == std::errc() && std::isfinite(value))
        return value;
    if (error != std::errc::result_out_of_range || number.magnitude > 0)
        return std::nullopt;
    double small = 0;
    if (std::from_chars(first, last, small).ec == std::errc())
        return T(small);
    return number.text.front() == '-' ? -T(0) : T(0);
}

} // namespace

std::optional<float> realField(QByteArrayView text)
{
    const std::optional<Decimal> number = decimal(text);
    if (!number)
        return std::nullopt;
    return decimalValue<float>(*number);
}

std::optional<qint16> integerField(QByteArrayView text)
{
    const std::optional<Decimal> number = decimal(text);
    if (!number)
        return std::nullopt;
    const std::optional<double> value = decimalValue<double>(*number);
    if (!value)
        return std::nullopt;
    // Half to even, whatever the floating-point rounding mode is.
    const double below = std::floor(*value);
    const double fraction = *value - below;
    double whole = below;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(below, 2.0) != 0))
        whole = below + 1;
    if (whole < -32768 || whole > 32767)
        return std::nullopt;
    return qint16(whole);
}

std::optional<InputData> readInputData(QIODevice &device)
{
    FieldReader reader(device);
    auto real = [&reader](float &value) {
        if (!reader.atField())
            return false;
        const Field field = reader.next(true);
        const std::optional<float> number =
                field.quoted || field.tooLong ? std::nullopt : realField(field.text);
        value = number.value_or(0);
        return number.has_value();
    };
    auto integer = [&reader](qint16 &value) {
        if (!reader.atField())
            return false;
        const Field field = reader.next(true);
        const std::optional<qint16> number =
                field.quoted || field.tooLong ? std::nullopt : integerField(field.text);
        value = number.value_or(0);
        return number.has_value();
    };

    InputData data;
    for (int i = 1; i <= InputData::Groups; ++i) {
        if (!real(data.y[i][2]) || !real(data.y[i][1]) || !real(data.C[i][1])
            || !real(data.C[i][2]) || !real(data.C[i][3]) || !integer(data.M[i]))
            return std::nullopt;
    }
    for (int k = 1; k <= 3; ++k) {
        if (!real(data.RealParam[k]))
            return std::nullopt;
    }
    for (int k = 1; k <= 3; ++k) {
        if (!integer(data.IntParam[k]))
            return std::nullopt;
    }
    // The last three values may be anything; the 45th only has to be there.
    for (int k = 0; k < 2; ++k) {
        if (!reader.atField())
            return std::nullopt;
        reader.next(false);
    }
    if (!reader.atField() || reader.failed())
        return std::nullopt;
    return data;
}

std::optional<InputData> readInputData(const QString &fileName)
{
    // Only a regular file: a pipe would wait for a writer and a device might never end.
    if (!QFileInfo(fileName).isFile())
        return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readInputData(file);
}
