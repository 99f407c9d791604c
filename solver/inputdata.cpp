/*
 * Turns the free-format values of an input data file into InputData through FieldReader, parsing
 * each numeric field with DecimalNumber. The public readInputData overloads only wrap their source
 * in a DataFile. The reader in the anonymous namespace does the walk and stops at the first value
 * that is missing, quoted or does not fit its field.
 */
#include "inputdata.h"

#include "datafile.h"
#include "decimalnumber.h"
#include "fieldreader.h"

#include <string>
#include <string_view>

namespace {

std::optional<DecimalNumber> decimal(QByteArrayView text)
{
    return DecimalNumber::parse(std::string_view(text.data(), std::size_t(text.size())));
}

std::optional<InputData> readInputData(DataFile &file)
{
    FieldReader reader(file);
    std::string field;
    // A number in quotes is a text, and a text where a number must stand makes the file unfit.
    auto number = [&reader, &field] {
        bool quoted = false;
        return reader.readValue(field, &quoted) && !quoted;
    };
    auto real = [&number, &field](float &value) {
        // On any failure the target is set to 0 and false is returned, and the || chains below
        // stop at that first false.
        const std::optional<float> read = number() ? realField(field) : std::nullopt;
        value = read.value_or(0);
        return read.has_value();
    };
    auto integer = [&number, &field](qint16 &value) {
        const std::optional<qint16> read = number() ? integerField(field) : std::nullopt;
        value = read.value_or(0);
        return read.has_value();
    };

    InputData data;
    // Six groups of six values, then three reals, three integers and three free values, make 45
    // reads in all; nothing after the 45th is consumed.
    for (int i = 1; i <= InputData::Groups; ++i) {
        if (!real(data.y[i][2]) || !real(data.y[i][1]) || !real(data.C[i][1]) || !real(data.C[i][2])
            || !real(data.C[i][3]) || !integer(data.M[i]))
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
    // The last three values may be anything, but they must be there and be fields the syntax
    // allows, as for the solver.
    for (int k = 0; k < 3; ++k) {
        // No quoted flag is requested and no conversion runs here, so any value the syntax allows
        // passes.
        if (!reader.readValue(field))
            return std::nullopt;
    }
    return data;
}

} // namespace

std::optional<float> realField(QByteArrayView text)
{
    const std::optional<DecimalNumber> number = decimal(text);
    float value = 0;
    // Both a malformed number and one that toSingle rejects give nullopt, so the initial 0 is
    // never returned.
    if (!number || !number->toSingle(value))
        return std::nullopt;
    return value;
}

std::optional<qint16> integerField(QByteArrayView text)
{
    const std::optional<DecimalNumber> number = decimal(text);
    std::int16_t value = 0;
    if (!number || !number->toWhole16(value))
        return std::nullopt;
    return value;
}

std::optional<InputData> readInputData(QIODevice &device)
{
    DataFile file(device);
    return readInputData(file);
}

std::optional<InputData> readInputData(const QString &fileName)
{
    DataFile file(fileName);
    // A file that cannot be opened gives nothing, the same as a file whose values do not fit.
    if (!file.isOpen())
        return std::nullopt;
    return readInputData(file);
}
