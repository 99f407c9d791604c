/*
 * Handles the command line: --help and --version print and return 0, any other argument prints the
 * usage, and no argument runs NarvoRun in the current folder, whose status becomes the exit code.
 * Before exiting it waits for Enter when both standard input and standard output are terminals.
 */
#include "narvorun.h"

#include <filesystem>
#include <iostream>
#include <string_view>
#include <unistd.h>

namespace {

void usage(std::ostream &out)
{
    out << "Usage: narvo [--help | --version]\n"
           "Reads Ind.dat (and Denf.dat for tabulated densities) from the current folder and\n"
           "writes Ind.out, Density.dat, Cumu.dat and Bidding.dat there. See Readme.txt.\n"
           "Exit status: 0 done, 1 bad input or no equilibrium, 2 the results cannot be written.\n";
}

} // namespace

int main(int argc, char **argv)
{
    // Starts as BadInput, so a stray argument or an unreadable current folder exits with 1.
    int status = NarvoRun::BadInput;
    if (argc > 1 && std::string_view(argv[1]) == "--help") {
        usage(std::cout);
        return NarvoRun::Done;
    }
    if (argc > 1 && std::string_view(argv[1]) == "--version") {
        std::cout << "narvo " << NARVO_VERSION << "\n";
        return NarvoRun::Done;
    }
    if (argc > 1) {
        std::cout << "Narvo takes no arguments.\n";
        usage(std::cout);
    } else {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::current_path(error);
        if (error)
            std::cout << "Narvo: cannot find the current folder: " << error.message() << "\n";
        else
            status = NarvoRun(folder, std::cout).run();
    }
    // Lotmara starts the solver in a terminal window that closes with it; let the user read.
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        // Flushed so the prompt shows before getline blocks; requiring both streams to be
        // terminals keeps scripts and pipes from hanging.
        std::cout << "Press Enter to close this window." << std::flush;
        std::string line;
        std::getline(std::cin, line);
    }
    return status;
}
