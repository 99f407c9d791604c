#include "narvorun.h"

#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--help") == 0) {
        std::cout << "Usage: narvo\n"
                     "Reads Ind.dat (and Denf.dat for tabulated densities) from the current "
                     "folder and writes\nInd.out, Density.dat, Cumu.dat and Bidding.dat there. "
                     "See Readme.txt.\n";
        return 0;
    }
    const int status = NarvoRun(std::filesystem::current_path(), std::cout).run();
    // Lotmara starts the solver in a terminal window that closes with it; let the user read.
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        std::cout << "Press Enter to close this window." << std::flush;
        std::string line;
        std::getline(std::cin, line);
    }
    return status;
}
