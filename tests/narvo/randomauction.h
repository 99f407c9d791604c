#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// An input of Narvo that its read-me calls valid, in the terms a user writes it: the values of
// Ind.dat as texts, and for tabulated densities the tables of Denf.dat.
struct AuctionCase
{
    struct Group
    {
        std::string upper = "0"; // y(i,2)
        std::string lower = "0"; // y(i,1)
        std::array<std::string, 3> c {"0", "0", "0"};
        int bidders = 0;
        std::vector<std::pair<std::string, std::string>> table; // (value, density), family 4
    };

    std::array<Group, 6> groups;
    std::string reserve = "0"; // RealParam(1)
    std::string tolerance = "0"; // RealParam(2)
    int family = 1; // IntParam(1)
    int points = 0; // IntParam(2)

    std::string indDat() const;
    // Empty unless the family is the tabulated density.
    std::string denfDat() const;

    // An input from the texts of its files: values separated by commas and blanks.
    static AuctionCase fromFiles(const std::string &indDat, const std::string &denfDat = "");
};

// Valid inputs as varied as users write them: one to six groups in any of the six places, of
// one to five bidders, with supports that overlap, nest, touch or share an end, on scales from
// thousandths to thousands; every family, with exponents, variances and density tables across
// what the read-me allows; reserve prices inside some supports and outside others; tolerances on
// the highest bid; any number of points per line. The same seed gives the same inputs.
class RandomAuctions
{
public:
    explicit RandomAuctions(std::uint64_t seed);

    AuctionCase next();

private:
    double uniform(); // in [0, 1)
    double between(double low, double high);
    int integer(int low, int high); // both included
    bool chance(double probability);

    std::uint64_t m_state;
};
