/*
 * Generates random Narvo inputs, writes them as the texts of Ind.dat and Denf.dat, and reads such
 * texts back into an AuctionCase. One splitmix64 state, advanced once per draw, feeds every choice
 * in next(), so a seed fixes the whole sequence of cases, and a change in the order or number of
 * draws changes every later case. Values are written to a fixed number of significant digits and
 * read back from their text, so later choices and the validity test see the numbers the program
 * will read.
 */
#include "randomauction.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

namespace {

// Seven significant digits, as a user or Lotmara writes a single-precision value.
std::string text(double value, int digits = 7)
{
    // Forty characters hold seven significant digits with sign, point and exponent.
    char buffer[40];
    const auto end
        = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits)
              .ptr;
    return std::string(buffer, end);
}

double read(const std::string &value)
{
    double number = 0;
    // On a text that is not a number, from_chars leaves number untouched, so read gives 0.
    std::from_chars(value.data(), value.data() + value.size(), number);
    return number;
}

} // namespace

std::string AuctionCase::indDat() const
{
    std::string out;
    for (const Group &g : groups) {
        out += g.upper + ", " + g.lower + ", " + g.c[0] + ", " + g.c[1] + ", " + g.c[2] + ", "
            + std::to_string(g.bidders) + "\n";
    }
    // The last three lines complete the 45 values; the third value on each parameter line and the
    // whole last line are 0.
    out += reserve + ", " + tolerance + ", 0\n";
    out += std::to_string(family) + ", " + std::to_string(points) + ", 0\n";
    out += "0, 0, 0\n";
    return out;
}

std::string AuctionCase::denfDat() const
{
    if (family != 4)
        return {};
    std::string out;
    for (const Group &g : groups) {
        // Tables are written only for groups with bidders, in group order; fromFiles skips the
        // same groups, so each table stays with its group.
        if (g.bidders == 0)
            continue;
        out += std::to_string(g.table.size()) + "\n";
        for (const auto &[value, density] : g.table)
            out += value + " " + density + "\n";
    }
    return out;
}

AuctionCase AuctionCase::fromFiles(const std::string &indDat, const std::string &denfDat)
{
    const auto split = [](std::string text) {
        std::replace(text.begin(), text.end(), ',', ' ');
        std::istringstream in(text);
        std::vector<std::string> values;
        for (std::string value; in >> value;)
            values.push_back(value);
        return values;
    };
    const std::vector<std::string> values = split(indDat);
    AuctionCase input;
    for (std::size_t g = 0; g < 6; ++g) {
        Group &group = input.groups[g];
        // at() throws out_of_range when Ind.dat has fewer than 41 values; value 38, RealParam(3),
        // and everything after value 40 are not read.
        group.upper = values.at(6 * g);
        group.lower = values.at(6 * g + 1);
        group.c = {values.at(6 * g + 2), values.at(6 * g + 3), values.at(6 * g + 4)};
        group.bidders = std::stoi(values.at(6 * g + 5));
    }
    input.reserve = values.at(36);
    input.tolerance = values.at(37);
    input.family = std::stoi(values.at(39));
    input.points = std::stoi(values.at(40));
    const std::vector<std::string> table = split(denfDat);
    std::size_t at = 0;
    for (Group &group : input.groups) {
        // When the table text runs out, the remaining groups keep empty or partial tables.
        if (group.bidders == 0 || at >= table.size())
            continue;
        const int count = std::stoi(table[at++]);
        // at + 1 < size makes sure both halves of a pair exist before it is taken.
        for (int k = 0; k < count && at + 1 < table.size(); ++k, at += 2)
            group.table.emplace_back(table[at], table[at + 1]);
    }
    return input;
}

RandomAuctions::RandomAuctions(std::uint64_t seed)
    : m_state(seed)
{
}

double RandomAuctions::uniform()
{
    // splitmix64: the same numbers on every platform and library, unlike the standard
    // distributions.
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // The top 53 bits scaled by 2^-53 fill a double's mantissa exactly, giving multiples of 2^-53
    // from 0 up to but never reaching 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

double RandomAuctions::between(double low, double high)
{
    return low + (high - low) * uniform();
}

int RandomAuctions::integer(int low, int high)
{
    // Because uniform() stays below 1, the product stays below high - low + 1; for integer(1, 4),
    // draws in [0, 0.25) give 1 and draws in [0.75, 1) give 4.
    return low + static_cast<int>(uniform() * (high - low + 1));
}

bool RandomAuctions::chance(double probability)
{
    return uniform() < probability;
}

AuctionCase RandomAuctions::next()
{
    // Draws until a case is valid; a rejected case has still moved the state on.
    for (;;) {
        AuctionCase c;
        c.family = integer(1, 4);
        // Ends lie on a grid of 1/20 of the unit, so that supports often touch, nest or share an
        // end; the unit and an offset vary the scale.
        const double units[] = {0.001, 0.05, 1, 1, 1, 1, 1, 1, 20, 1000};
        // Six of the ten units are 1 and seven of the ten offsets are 0, so most cases lie on the
        // unit scale. For example, unit 20 with offset index 8 gives an offset of 60, and grid
        // point 10 is written as 10 · 0.05 · 20 + 60 = 70.
        const double unit = units[integer(0, 9)];
        const double offsets[] = {0, 0, 0, 0, 0, 0, 0, -1, 3, 100};
        const double offset = offsets[integer(0, 9)] * unit;
        const auto value = [&](int grid) { return text(grid * 0.05 * unit + offset); };

        std::array<int, 6> places {0, 1, 2, 3, 4, 5};
        // A Fisher-Yates shuffle; the first count places receive the groups with bidders.
        for (int k = 5; k > 0; --k)
            std::swap(places[static_cast<std::size_t>(k)],
                      places[static_cast<std::size_t>(integer(0, k))]);
        const int count = integer(1, 6);
        std::vector<int> ends;
        int bidders = 0;
        int lowest = 1000;
        int highest = -1000;
        for (int n = 0; n < count; ++n) {
            AuctionCase::Group &g = c.groups[static_cast<std::size_t>(places[n])];
            g.bidders = integer(1, 5);
            bidders += g.bidders;
            int lower = integer(0, 40);
            // Reusing an end makes this support start where another starts or ends.
            if (!ends.empty() && chance(0.35))
                lower
                    = ends[static_cast<std::size_t>(integer(0, static_cast<int>(ends.size()) - 1))];
            // At least two grid steps, so every support is at least a tenth of the unit wide.
            int upper = lower + integer(2, 40);
            std::vector<int> above;
            for (int end : ends) {
                if (end > lower)
                    above.push_back(end);
            }
            // Taking an end above the lower end makes the support end with another one or inside
            // it.
            if (!above.empty() && chance(0.25))
                upper = above[static_cast<std::size_t>(
                    integer(0, static_cast<int>(above.size()) - 1))];
            ends.push_back(lower);
            ends.push_back(upper);
            lowest = std::min(lowest, lower);
            highest = std::max(highest, upper);
            g.lower = value(lower);
            g.upper = value(upper);

            // The lower end and the width come from the written texts, so the parameters are drawn
            // against the support Narvo reads.
            const double low = read(g.lower);
            const double width = read(g.upper) - low;
            switch (c.family) {
            case 2:
                // The exponent is log-uniform between 0.2 and 10, written with two digits.
                g.c[0] = text(std::exp(between(std::log(0.2), std::log(10.0))), 2);
                break;
            case 3: {
                // The mean lies from half a width below the lower end to half a width above the
                // upper end; sigma is log-uniform between width/15.5 and twice the width, and c[1]
                // holds its square, the variance.
                g.c[0] = text(low + width * between(-0.5, 1.5), 4);
                const double sigma = width * std::exp(between(std::log(1 / 15.5), std::log(2.0)));
                g.c[1] = text(sigma * sigma, 3);
                break;
            }
            case 4: {
                const int size = integer(2, 6);
                // The first point lies at or below the lower end and the last at or above the
                // upper end, so the table covers the support; only the interior points need
                // sorting.
                std::vector<double> at {chance(0.5) ? low : low - width * between(0, 0.3)};
                for (int k = 0; k < size - 2; ++k)
                    at.push_back(low + width * uniform());
                at.push_back(chance(0.5) ? read(g.upper) : read(g.upper) + width * between(0, 0.3));
                std::sort(at.begin() + 1, at.end() - 1);
                for (std::size_t k = 0; k < at.size(); ++k) {
                    // A density of 0 is written only at a first point lying exactly on the lower
                    // end.
                    const bool zero = k == 0 && at[k] == low && chance(0.3);
                    g.table.emplace_back(text(at[k]), zero ? "0" : text(between(0.1, 3), 2));
                }
                break;
            }
            default:
                break;
            }
        }
        // Groups without bidders may hold anything.
        for (int n = count; n < 6; ++n) {
            AuctionCase::Group &g = c.groups[static_cast<std::size_t>(places[n])];
            // These groups keep 0 bidders, so their values, even a lower end above the upper end,
            // only test that empty groups are ignored.
            if (chance(0.3)) {
                g.upper = text(between(-1, 1), 3);
                g.lower = text(between(-1, 3), 3);
                g.c = {text(between(-1, 1), 3), text(between(-1, 1), 3), "7"};
            }
        }
        if (chance(0.35)) {
            // From four grid steps below the lowest end to four above the highest, so a reserve
            // may lie under every support, inside some, or above them all.
            int reserve = integer(lowest - 4, highest + 4);
            if (chance(0.15))
                reserve
                    = ends[static_cast<std::size_t>(integer(0, static_cast<int>(ends.size()) - 1))];
            c.reserve = value(reserve);
        }
        if (chance(0.25))
            c.tolerance = (chance(0.5) ? "1E-" : "5E-") + std::to_string(integer(2, 12));
        // Half the cases leave points at 0, a fifth ask for 100, and the rest take 2 to 99.
        c.points = chance(0.5) ? 0 : chance(0.4) ? 100 : integer(2, 99);

        // A single bidder makes a valid case only with a reserve that reads as non-zero.
        bool valid = bidders > 1 || read(c.reserve) != 0;
        if (c.family == 4) {
            // The table's values must increase strictly, also as written.
            for (const AuctionCase::Group &g : c.groups) {
                // Written with seven digits, two drawn points can become equal, for instance an
                // interior point at the lower end next to a first point there.
                for (std::size_t k = 1; k < g.table.size(); ++k)
                    valid = valid && read(g.table[k].first) > read(g.table[k - 1].first);
            }
        }
        if (valid)
            return c;
    }
}
