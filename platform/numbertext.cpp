#include "numbertext.h"

#include <cstdio>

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
