#include "fuzzsupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// A folder of the process's own, in memory where the system has a place for it, removed when
// the run ends.
struct ScratchFolder
{
    ScratchFolder()
        : path((std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                          : std::filesystem::temp_directory_path())
               / ("lotmara-fuzz-" + std::to_string(getpid())))
    {
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }

    std::filesystem::path path;
};

} // namespace

std::string writeScratchFile(const std::string &name, std::string_view bytes)
{
    static const ScratchFolder folder;
    const std::string path = (folder.path / name).string();
    // A new file each time: ext4 writes a file that was cut short to the disk when it closes.
    std::filesystem::remove(path);
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

void finding(const std::string &what)
{
    std::fprintf(stderr, "FINDING: %s\n", what.c_str());
    std::abort();
}
