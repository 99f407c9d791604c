#pragma once

#include "auctioninput.h"
#include "equilibrium.h"

#include <filesystem>
#include <fstream>
#include <istream>
#include <string>
#include <vector>

// Reads and checks the input file ("Ind.dat") and, for tabulated densities, the density file
// ("Denf.dat"). Every problem is an InputError with a message for the user.
class InputFile
{
public:
    static AuctionInput read(const std::filesystem::path &path);
    // The same from bytes at hand; fileName names them in messages.
    static AuctionInput read(std::istream &in, const std::string &fileName);
    static std::vector<BidderGroup> groups(const AuctionInput &input,
                                           const std::filesystem::path &densityPath);
    static std::string familyName(int family);

private:
    static std::ifstream open(const std::filesystem::path &path, const std::string &role);
};
