#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// What the fuzz targets share: the bytes as a string, a file to hand them to a reader that
// takes a path, and a way to report what a check found.

inline std::string_view bytesOf(const std::uint8_t *data, std::size_t size)
{
    return {reinterpret_cast<const char *>(data), size};
}

// Writes the bytes to a file of this process's own folder and gives its path.
std::string writeScratchFile(const std::string &name, std::string_view bytes);

// Ends the run with a message: libFuzzer keeps the input that led here.
[[noreturn]] void finding(const std::string &what);
