// Narvo's reading of its input: the bytes up to the first NUL byte are the input file, the rest
// the density file. A file read must give groups whose distributions Narvo has checked: each
// distribution function must then run from 0 to 1 without falling, over a density that is
// never negative (nor not a number).

#include "fuzzsupport.h"
#include "inputerror.h"
#include "inputfile.h"

#include <cmath>
#include <sstream>
#include <string>

namespace {

void checkDistribution(const Distribution &distribution)
{
    const double lower = distribution.lower();
    const double upper = distribution.upper();
    double previous = 0;
    constexpr int Steps = 64;
    for (int k = 0; k <= Steps; ++k) {
        const double v = lower + (upper - lower) * k / Steps;
        const double F = distribution.cdf(k == Steps ? upper : v);
        const double f = distribution.pdf(v);
        if (!(F >= -1e-12 && F <= 1 + 1e-12))
            finding("the distribution function leaves [0, 1]: " + std::to_string(F));
        if (F < previous - 1e-12)
            finding("the distribution function falls");
        // A power below 1 has an infinite density at the lower end; that is no fault.
        if (!(f >= 0))
            finding("the density is negative or not a number");
        previous = F;
    }
    if (std::fabs(distribution.cdf(lower)) > 1e-9 || std::fabs(distribution.cdf(upper) - 1) > 1e-9)
        finding("the distribution function does not run from 0 to 1");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes = bytesOf(data, size);
    const std::size_t split = std::min(bytes.find('\0'), bytes.size());
    std::istringstream input {std::string(bytes.substr(0, split))};
    const std::string density
        = writeScratchFile("Denf.dat", split < size ? bytes.substr(split + 1) : "");
    try {
        const AuctionInput auction = InputFile::read(input, "Ind.dat");
        for (const BidderGroup &group : InputFile::groups(auction, density))
            checkDistribution(group.distribution);
    } catch (const InputError &) {
        // Refused with a message for the user: what bad input must come to.
    }
    return 0;
}
