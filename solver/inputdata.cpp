#include "inputdata.h"

#include "fieldreader.h"
#include "singleprecision.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>

#include <cmath>

std::optional<float> realField(QByteArrayView text)
{
    double value = 0;
    float single = 0;
    if (!parseNumber(text, value) || !toSingle(value, single))
        return std::nullopt;
    return single;
}

std::optional<qint16> integerField(QByteArrayView text)
{
    double value = 0;
    if (!parseNumber(text, value))
        return std::nullopt;
    // Half to even, whatever the floating-point rounding mode is.
    const double below = std::floor(value);
    const double fraction = value - below;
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
    // A number in quotes is a text, and a text where a number must stand makes the file unfit.
    auto number = [&reader](QByteArray &field) {
        bool quoted = false;
        return reader.readValue(field, &quoted) && !quoted;
    };
    auto real = [&number](float &value) {
        QByteArray field;
        const std::optional<float> read = number(field) ? realField(field) : std::nullopt;
        value = read.value_or(0);
        return read.has_value();
    };
    auto integer = [&number](qint16 &value) {
        QByteArray field;
        const std::optional<qint16> read = number(field) ? integerField(field) : std::nullopt;
        value = read.value_or(0);
        return read.has_value();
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
    // The last three values may be anything; the 45th only has to be there, so it is not read.
    QByteArray ignored;
    for (int k = 0; k < 2; ++k) {
        if (!reader.readValue(ignored))
            return std::nullopt;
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
