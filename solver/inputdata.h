#pragma once

#include <array>
#include <optional>
#include <QByteArrayView>
#include <QtGlobal>

class QIODevice;
class QString;

// The values of the solver's input data file that the program reads. The arrays keep the
// file's numbering and leave element 0 unused: for each bidder group i = 1 to 6 the support
// values y(i,1) and y(i,2), the distribution parameters C(i,1) to C(i,3) (C(i,2) is the
// variance) and the count M(i); then RealParam(1..3) and IntParam(1..3).
struct InputData
{
    static constexpr int Groups = 6;

    std::array<std::array<float, 3>, Groups + 1> y {};
    std::array<std::array<float, 4>, Groups + 1> C {};
    std::array<qint16, Groups + 1> M {};
    std::array<float, 4> RealParam {};
    std::array<qint16, 4> IntParam {};
};

// Reads the first 45 values of an input data file and ignores the rest. The values stand in
// free format, in the syntax of every data file (see FieldReader): separated by commas, blanks,
// tabs or line ends, a run of blanks being one separator and a comma ending a value with the
// blanks around it (so ",," holds an empty value). For each group the file holds y(i,2) before
// y(i,1), then C(i,1..3) and M(i); then RealParam(1..3), IntParam(1..3) and three values of any
// kind, texts too (a text may stand in double quotes). Gives nothing when the file cannot be
// read, ends before the 45th value, a value does not fit its field, or a field is longer than
// the syntax allows. Only as much of the file is read as the 45 values need. The solver reads
// the same files the same way.
std::optional<InputData> readInputData(QIODevice &device);
std::optional<InputData> readInputData(const QString &fileName);

// A value of a real field: a decimal number with "." as the decimal point and an optional
// exponent (E or D), in any locale (see DecimalNumber), rounded once to the nearest float, which
// must be finite (a number too small for a float becomes a zero with its sign). Anything else,
// an empty value included, gives nothing.
std::optional<float> realField(QByteArrayView text);

// A value of a 16-bit integer field: a decimal number as for a real field, rounded half to
// even to a whole number, that lies within -32768 to 32767.
std::optional<qint16> integerField(QByteArrayView text);
