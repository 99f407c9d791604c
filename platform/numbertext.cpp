#include "numbertext.h"

#include "decimalnumber.h"

#include <cstdio>
#include <QByteArray>

QString numberText(float value)
{
    if (value == 0.0f)
        return QStringLiteral(" 0");
    char digits[32];
    // %G keeps 7 significant digits, drops trailing zeros and turns to an exponent for very
    // large and very small values; the exponent keeps at least two digits (E+07, E-05).
    std::snprintf(digits, sizeof digits, "%.7G", static_cast<double>(value));
    QString text = QString::fromLatin1(digits);
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return value < 0 ? text : QLatin1Char(' ') + text;
}

QString numberText(int value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

QString printedNumber(float value)
{
    return numberText(value) + QLatin1Char(' ');
}

bool leadingNumber(QStringView text, double &value)
{
    qsizetype start = 0;
    while (start < text.size() && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    // Any character beyond Latin-1 ends the number, and so does the "?" it turns into.
    const QByteArray latin = text.sliced(start).toLatin1();
    const std::string_view answer(latin.constData(), std::size_t(latin.size()));
    const std::size_t length = DecimalNumber::prefixLength(answer);
    if (length == 0) {
        value = 0;
        return true;
    }
    return DecimalNumber::parse(answer.substr(0, length))->toDouble(value);
}
