/*
 * Writes a file so that its target changes only through one rename: write() fills a sibling named
 * after the path plus ".narvo-tmp", commit() renames it over the target, and the destructor
 * removes a temporary left uncommitted. replace() runs write and commit in that order.
 */
#include "atomicfile.h"

#include <fstream>
#include <stdexcept>
#include <system_error>

AtomicFile::AtomicFile(std::filesystem::path path)
    : m_path(std::move(path))
    , m_temporary(m_path.string() + ".narvo-tmp")
{
}

AtomicFile::~AtomicFile()
{
    if (m_pending) {
        std::error_code ignored;
        // Errors are dropped here because a destructor must not throw.
        std::filesystem::remove(m_temporary, ignored);
    }
}

void AtomicFile::write(const std::string &content)
{
    std::ofstream out(m_temporary, std::ios::binary | std::ios::trunc);
    // Only what this opened is ours to remove.
    m_pending = out.is_open();
    out << content;
    out.close();
    if (!out)
        throw std::runtime_error("cannot write \"" + m_path.filename().string() + "\"");
}

void AtomicFile::commit()
{
    std::error_code error;
    std::filesystem::rename(m_temporary, m_path, error);
    if (error) {
        throw std::runtime_error("cannot replace \"" + m_path.filename().string()
                                 + "\": " + error.message());
    }
    // Cleared only after the rename succeeds, so a failed commit still lets the destructor remove
    // the temporary.
    m_pending = false;
}

void AtomicFile::replace(const std::filesystem::path &path, const std::string &content)
{
    AtomicFile file(path);
    file.write(content);
    file.commit();
}
