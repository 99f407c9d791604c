#pragma once

#include <filesystem>
#include <string>

// Lotmara may read a result file while the solver runs, so a file appears whole or not at all:
// it is written under a temporary name in the same folder and renamed over the old one.
class AtomicFile
{
public:
    // Throws std::runtime_error when the file cannot be written.
    static void write(const std::filesystem::path &path, const std::string &content);
};
