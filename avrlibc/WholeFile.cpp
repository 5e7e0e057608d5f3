/*
 * Reads a file in blocks of up to 16384 bytes, appending each to the text, until a read gives 0.
 */
#include "avrlibc/WholeFile.h"

#include "fileio/InputFile.h"

#include <array>

namespace quorvane {

std::string ReadWholeFile(const std::string& path) {
    TInputFile file(path, TFileKinds::RegularOnly);
    std::string text;
    std::array<char, 16384> block{};
    while (const std::size_t got = file.Read(block.data(), block.size()))
        text.append(block.data(), got);
    return text;
}

} // namespace quorvane
