#pragma once

#include <filesystem>
#include <string>

// Lotmara may read a result file while the solver runs, so a file appears whole or not at all:
// it is written under a temporary name in the same folder and renamed over the old one.
class AtomicFile
{
public:
    explicit AtomicFile(std::filesystem::path path);
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;
    // Removes the temporary file if it was written but never committed.
    ~AtomicFile();

    // Writes the content under the temporary name; throws std::runtime_error when it cannot.
    void write(const std::string &content);
    // Renames the written file over the old one; throws std::runtime_error when it cannot.
    void commit();

    // Both at once.
    static void replace(const std::filesystem::path &path, const std::string &content);

private:
    std::filesystem::path m_path;
    std::filesystem::path m_temporary;
    bool m_pending = false;
};
