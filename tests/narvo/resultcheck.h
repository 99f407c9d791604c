#pragma once

#include "randomauction.h"

#include <array>
#include <filesystem>
#include <string>
#include <vector>

// Whether the files Narvo wrote for an input hold an equilibrium, judged as a user would judge
// them: from Bidding.dat, Cumu.dat, Density.dat and Ind.out as written (seven digits in the
// graph files) and from the input, with distribution functions of its own, never with the
// solver's code or its diagnostics.
struct ResultCheck
{
    // One line per failed check, naming it with its figures; empty when all hold.
    std::vector<std::string> failures;

    // How close the checks came to their limits, each as a fraction of its limit.
    double gain = 0; // largest gain of a type from another bid of the output grid
    double probabilities = 0; // |win probabilities + no sale - 1|
    double money = 0; // |revenue + payoffs - winner's value|
    double recomputed = 0; // win probabilities and revenue outside the bounds the bids give
    double distributions = 0; // Cumu.dat and Density.dat against the input's distributions

    // The figures of Ind.out the checks read: the common highest bid, each group's highest
    // bid (by its number in the input) and the revenue.
    double highestBid = 0;
    std::array<double, 6> groupHighestBids {};
    double revenue = 0;

    bool passed() const { return failures.empty(); }
};

ResultCheck checkResults(const AuctionCase &input, const std::filesystem::path &folder);
