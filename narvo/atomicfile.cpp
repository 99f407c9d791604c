#include "atomicfile.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

void AtomicFile::write(const std::filesystem::path &path, const std::string &content)
{
    std::filesystem::path temporary = path;
    temporary += ".narvo-tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            throw std::runtime_error("cannot write \"" + path.filename().string() + "\"");
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw std::runtime_error("cannot replace \"" + path.filename().string()
                                 + "\": " + error.message());
    }
}
