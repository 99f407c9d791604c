#pragma once

#include "auctioninput.h"
#include "equilibrium.h"

#include <string>

// The result file "Ind.out": what a researcher needs to read, check and cite a run.
class Report
{
public:
    static std::string text(const AuctionInput &input, const Equilibrium &result,
                            double milliseconds);
    static std::string failure(const std::string &reason, const std::string &message);
};
