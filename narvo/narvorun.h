#pragma once

#include "auctioninput.h"
#include "equilibrium.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

struct BidderGroup;

// One run of the solver in a working folder: reads "Ind.dat" (and "Denf.dat"), writes "Ind.out"
// and the three graph data files "Density.dat", "Cumu.dat" and "Bidding.dat".
class NarvoRun
{
public:
    // The exit status.
    enum Status { Done = 0, BadInput = 1, CannotWrite = 2 };

    NarvoRun(std::filesystem::path folder, std::ostream &console);

    Status run();

private:
    Status fail(const std::string &reason, const std::string &message, Status status);
    void writeGraphs(const std::vector<BidderGroup> &groups, const Equilibrium &result, int points,
                     const std::string &report);

    std::filesystem::path m_folder;
    std::ostream &m_console;
};
