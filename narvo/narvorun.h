#pragma once

#include <filesystem>
#include <ostream>

// One run of the solver in a working folder: reads "Ind.dat" (and "Denf.dat"), writes "Ind.out"
// and the three graph data files. Returns the exit status: 0 done, 1 bad input, 2 failure.
class NarvoRun
{
public:
    NarvoRun(std::filesystem::path folder, std::ostream &console);

    int run();

private:
    int fail(const std::string &message, int status);

    std::filesystem::path m_folder;
    std::ostream &m_console;
};
