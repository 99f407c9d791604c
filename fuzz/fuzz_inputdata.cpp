// Lotmara's input data check and Narvo's reading of the same bytes: the checker passes exactly
// the files Narvo reads, with the same values (Lotmara's single-precision ones the nearest
// floats to Narvo's), and its rules hold for whatever it reads.

#include "checkinputdata.h"
#include "fuzzsupport.h"
#include "inputdata.h"
#include "inputerror.h"
#include "inputfile.h"

#include <cmath>
#include <QBuffer>
#include <sstream>

namespace {

// The float Lotmara holds is the float nearest to the value Narvo holds.
bool nearest(float lotmara, double narvo)
{
    const double below = std::nextafter(lotmara, -INFINITY);
    const double above = std::nextafter(lotmara, INFINITY);
    return std::signbit(lotmara) == std::signbit(narvo)
        && std::fabs(narvo - lotmara) <= std::fabs(narvo - below)
        && std::fabs(narvo - lotmara) <= std::fabs(narvo - above);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QByteArray bytes
        = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<InputData> lotmara = readInputData(buffer);

    std::optional<AuctionInput> narvo;
    std::istringstream in {std::string(bytesOf(data, size))};
    try {
        narvo = InputFile::read(in, "Ind.dat");
    } catch (const InputError &) {
    }
    if (lotmara.has_value() != narvo.has_value())
        finding(lotmara ? "Lotmara reads a file that Narvo refuses"
                        : "Narvo reads a file that Lotmara refuses");
    if (!lotmara)
        return 0;

    for (int i = 1; i <= InputData::Groups; ++i) {
        const auto g = std::size_t(i - 1);
        if (!nearest(lotmara->y[i][2], narvo->upper[g])
            || !nearest(lotmara->y[i][1], narvo->lower[g]) || lotmara->M[i] != narvo->bidders[g])
            finding("a group reads differently");
        for (int j = 1; j <= 3; ++j) {
            if (!nearest(lotmara->C[i][j], narvo->c[g][std::size_t(j - 1)]))
                finding("a distribution parameter reads differently");
        }
    }
    for (int k = 1; k <= 3; ++k) {
        if (!nearest(lotmara->RealParam[k], narvo->realParam[std::size_t(k - 1)])
            || lotmara->IntParam[k] != narvo->intParam[std::size_t(k - 1)])
            finding("a parameter reads differently");
    }

    const InputDataVerdict verdict = checkInputRules(*lotmara);
    if (verdict.messages.empty() || (verdict.DataError != 0 && verdict.DataError != 1))
        finding("the check ends without a summary");
    return 0;
}
