#pragma once

#include <array>

// The 45 values of the input file, with the names the input layout gives them (indices from 0).
struct AuctionInput
{
    std::array<double, 6> upper {}; // y(i,2)
    std::array<double, 6> lower {}; // y(i,1)
    std::array<std::array<double, 3>, 6> c {};
    std::array<int, 6> bidders {}; // M(i)
    std::array<double, 3> realParam {};
    std::array<int, 3> intParam {};
};
