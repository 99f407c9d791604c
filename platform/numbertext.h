#pragma once

#include <QString>
#include <QStringView>

// The text forms of numbers used wherever the program shows one.

// A single-precision value in its shortest decimal form with at most 7 significant digits,
// without a "0" before the decimal point and with a leading blank when it is not negative:
// 0.5 gives " .5", -2 gives "-2", 12345678 gives " 1.234568E+07".
QString numberText(float value);

// A whole number in signed form: a leading blank when it is not negative (" 53", "-3").
QString numberText(int value);

// A number as it is printed on a surface or a page: its text form followed by one blank.
QString printedNumber(float value);

// The value of the number an answer starts with, as a typed answer is read: blanks before it
// are skipped and the number ends where the text stops reading as one ("14abc" gives 14). An
// answer that does not start with a number (empty, or a letter first) gives 0. False when the
// number is too large for a double.
bool leadingNumber(QStringView text, double &value);
