/*
 * Reads the input file's fields in one fixed order into an AuctionInput, then checks that input
 * and turns it into one BidderGroup per group that has bidders. read only collects values; groups
 * checks the family, the tolerance, the point count and the bidder counts before it opens any
 * second file, and then checks each group's ends and coefficients. The density file is opened only
 * for family 4, and its tables are read one after another in group order. Every failure leaves as
 * an InputError whose message names the value, including an invalid_argument thrown while building
 * a Distribution.
 */
#include "inputfile.h"

#include "inputerror.h"
#include "valuereader.h"

#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace {

// Names a value in messages as the file's layout indexes it: indexed("y", 3, 2) gives "y(3,2)".
std::string indexed(const char *name, int i, int j)
{
    return std::string(name) + "(" + std::to_string(i) + "," + std::to_string(j) + ")";
}

std::string indexed(const char *name, int i)
{
    return std::string(name) + "(" + std::to_string(i) + ")";
}

// The classic locale makes a bound print with "." as in the data files, whatever the user's
// locale; 0.5 prints as "0.5".
std::string show(double v)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << v;
    return out.str();
}

} // namespace

// Messages show only the quoted file name, since the file sits in the working folder. The
// error_code overloads keep filesystem failures from throwing; exists then returns false, so a
// path that cannot be examined is reported as missing.
std::ifstream InputFile::open(const std::filesystem::path &path, const std::string &role)
{
    const std::string name = "\"" + path.filename().string() + "\"";
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        throw InputError(role + " " + name + " is missing from the folder");
    // A folder opens like a file and reads as nothing; a pipe would wait for a writer.
    if (!std::filesystem::is_regular_file(path, error))
        throw InputError(role + " " + name + " is not a file");
    // Binary mode hands the reader the bytes untranslated on every platform.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw InputError("cannot open " + role + " " + name);
    return in;
}

AuctionInput InputFile::read(const std::filesystem::path &path)
{
    std::ifstream in = open(path, "the input file");
    return read(in, path.filename().string());
}

// The order of the reads is the file's layout, and changing it shifts every later value. Note that
// y(i,2), the upper end, comes before y(i,1). The counters are 1-based so that names in messages
// match the file; g is the 0-based slot.
AuctionInput InputFile::read(std::istream &in, const std::string &fileName)
{
    ValueReader reader(in, fileName);
    AuctionInput input;
    for (int i = 1; i <= 6; ++i) {
        const auto g = static_cast<std::size_t>(i - 1);
        input.upper[g] = reader.real(indexed("y", i, 2));
        input.lower[g] = reader.real(indexed("y", i, 1));
        for (int j = 1; j <= 3; ++j)
            input.c[g][static_cast<std::size_t>(j - 1)] = reader.real(indexed("C", i, j));
        input.bidders[g] = reader.integer(indexed("M", i));
    }
    for (int j = 1; j <= 3; ++j)
        input.realParam[static_cast<std::size_t>(j - 1)] = reader.real(indexed("RealParam", j));
    for (int j = 1; j <= 3; ++j)
        input.intParam[static_cast<std::size_t>(j - 1)] = reader.integer(indexed("IntParam", j));
    // Six groups of six values, then three reals and three integers, make 42 values, so the
    // trailing three are numbered 43 to 45. They are consumed but not stored.
    for (int j = 43; j <= 45; ++j)
        reader.skip("value " + std::to_string(j) + " (read and ignored)");
    return input;
}

// Texts for the families that groups accepts, numbered as in its message.
std::string InputFile::familyName(int family)
{
    switch (family) {
    case 1:
        return "uniform";
    case 2:
        return "power law";
    case 3:
        return "truncated normal";
    case 4:
        return "tabulated density";
    default:
        return "unknown";
    }
}

std::vector<BidderGroup> InputFile::groups(const AuctionInput &input,
                                           const std::filesystem::path &densityPath)
{
    const int family = input.intParam[0];
    if (family < 1 || family > 4) {
        throw InputError("IntParam(1) = " + std::to_string(family)
                         + " names no distribution family (1 uniform, 2 power law, 3 truncated "
                           "normal, 4 tabulated density)");
    }
    if (input.realParam[1] < 0)
        throw InputError("the tolerance RealParam(2) must not be negative");
    const int points = input.intParam[1];
    // A value of 0 stands for 100, which run maps. Anything else must be at least 2, because the
    // graphs space their points by (upper - lower) / (points - 1).
    if (points != 0 && (points < 2 || points > 100))
        throw InputError("IntParam(2), the points per output line, must be 2 to 100 (0 = 100), not "
                         + std::to_string(points));

    // Negative counts are refused before they are summed, so a total of 0 means every group is
    // empty.
    int total = 0;
    for (int i = 1; i <= 6; ++i) {
        const auto g = static_cast<std::size_t>(i - 1);
        if (input.bidders[g] < 0)
            throw InputError(indexed("M", i) + " = " + std::to_string(input.bidders[g])
                             + ": a number of bidders cannot be negative");
        total += input.bidders[g];
    }
    if (total == 0)
        throw InputError("there are no bidders: every M(i) is 0");

    // The density reader lives across the whole group loop. Tables are read in order only for
    // groups with bidders, because the continue below skips a group with M(i) = 0 before anything
    // is read for it.
    std::ifstream densityFile;
    std::unique_ptr<ValueReader> density;
    if (family == 4) {
        densityFile = open(densityPath, "the density file (needed for IntParam(1) = 4)");
        density = std::make_unique<ValueReader>(densityFile, densityPath.filename().string());
    }

    std::vector<BidderGroup> groups;
    for (int i = 1; i <= 6; ++i) {
        const auto g = static_cast<std::size_t>(i - 1);
        if (input.bidders[g] == 0)
            continue;
        const double lower = input.lower[g];
        const double upper = input.upper[g];
        const std::string name = "group " + std::to_string(i);
        // The negated test also refuses ends that are not numbers.
        if (!(upper > lower)) {
            throw InputError(name + ": the upper end y(" + std::to_string(i)
                             + ",2) = " + show(input.upper[g]) + " must exceed the lower end y("
                             + std::to_string(i) + ",1) = " + show(input.lower[g]));
        }
        const auto &c = input.c[g];
        if (family == 2 && !(c[0] > 0))
            throw InputError(name + ": the exponent " + indexed("C", i, 1) + " = " + show(c[0])
                             + " must be positive");
        if (family == 3 && !(c[1] > 0))
            throw InputError(name + ": the variance " + indexed("C", i, 2) + " = " + show(c[1])
                             + " must be positive");
        // The Distribution factories report bad parameters with invalid_argument. The catch below
        // turns it into an InputError that names the group.
        try {
            switch (family) {
            case 1:
                groups.push_back({i, input.bidders[g], Distribution::uniform(lower, upper)});
                break;
            case 2:
                groups.push_back({i, input.bidders[g], Distribution::powerLaw(lower, upper, c[0])});
                break;
            case 3:
                groups.push_back(
                    {i, input.bidders[g], Distribution::truncatedNormal(lower, upper, c[0], c[1])});
                break;
            // Reached only for family 4, since the family was checked above, so density is set.
            default: {
                const std::string where = " of group " + std::to_string(i);
                const int count = density->integer("the point count" + where);
                if (count < 2)
                    throw InputError(densityPath.filename().string() + ": the point count" + where
                                     + " must be at least 2");
                std::vector<std::pair<double, double>> table;
                for (int k = 1; k <= count; ++k) {
                    const std::string point = " of point " + std::to_string(k) + where;
                    const double v = density->real("the value" + point);
                    const double f = density->real("the density" + point);
                    table.emplace_back(v, f);
                }
                groups.push_back(
                    {i, input.bidders[g], Distribution::tabulated(lower, upper, table)});
                break;
            }
            }
        } catch (const std::invalid_argument &e) {
            // For family 4 the density file's name comes first, because the offending values may
            // come from its table.
            const std::string where = family == 4 ? densityPath.filename().string() + ", " : "";
            throw InputError(where + name + ": " + e.what());
        }
    }
    return groups;
}
