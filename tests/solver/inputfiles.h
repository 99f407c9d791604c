#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct InputData;

// The 45 values of an input data file that passes every rule: in each group y(i,2) = 1,
// y(i,1) = .5, C(i,1) = .5, C(i,2) = .1, C(i,3) = 0, M(i) = 1; then the real parameters, the
// integer parameters (IntParam(1) = 1) and three more values.
QList<QByteArray> fineValues();

// The values joined by the separator.
QByteArray inputFile(const QList<QByteArray> &values, const QByteArray &separator = " ");

// Field n (1 to 45) of the file numbering: 6 (i - 1) + 1 is y(i,2), ... , 6 i is M(i); 37 to 39
// RealParam, 40 to 42 IntParam.
enum Field : int {
    Y2 = 1,
    Y1 = 2,
    C1 = 3,
    C2 = 4,
    C3 = 5,
    M = 6,
    RealParam1 = 37,
    IntParam1 = 40,
};
constexpr int groupField(int group, Field field)
{
    return 6 * (group - 1) + field;
}

// The value of field n (1 to 42) as the reader stored it.
double fieldValue(const InputData &data, int n);

// Writes the bytes to a file and returns its path.
QString writeFile(const QString &path, const QByteArray &bytes);
