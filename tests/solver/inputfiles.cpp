/*
 * Builds input data files for the solver tests: the values of a file that passes every rule, those
 * values joined into file bytes, the stored value for a field number, and a writer that puts bytes
 * on disk.
 */
#include "inputfiles.h"

#include "inputdata.h"

#include <QFile>

QList<QByteArray> fineValues()
{
    QList<QByteArray> values;
    // Six groups of six, in field order y(i,2), y(i,1), C(i,1), C(i,2), C(i,3), M(i).
    for (int i = 1; i <= 6; ++i)
        values << "1" << ".5" << "0.5" << "0.1" << "0" << "1";
    values << "0.001" << "1E-6" << "100" << "1" << "50" << "2" << "0" << "0" << "\"end\"";
    return values;
}

QByteArray inputFile(const QList<QByteArray> &values, const QByteArray &separator)
{
    return values.join(separator) + "\n";
}

// For n = 14 the group is 13 / 6 + 1 = 3 and the place is 13 % 6 + 1 = 2, so y(3,1); 37 gives
// RealParam[1], and 40 gives IntParam[1].
double fieldValue(const InputData &data, int n)
{
    if (n <= 36) {
        const int group = (n - 1) / 6 + 1;
        switch ((n - 1) % 6 + 1) {
        case Y2:
            return data.y[group][2];
        case Y1:
            return data.y[group][1];
        case C1:
            return data.C[group][1];
        case C2:
            return data.C[group][2];
        case C3:
            return data.C[group][3];
        default:
            return data.M[group];
        }
    }
    if (n <= 39)
        return data.RealParam[n - 36];
    return data.IntParam[n - 39];
}

QString writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An empty path tells the caller that the file could not be opened.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write(bytes);
    return path;
}
