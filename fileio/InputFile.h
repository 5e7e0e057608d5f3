// A file opened for reading, for the header scanner: the path the user gave goes in, blocks of
// its bytes come out. One source file per platform keeps the system's calls here (a descriptor
// on Linux, a handle on Windows), so that the scanner reads the same way everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace quorvane {

// What a path may name. The window reads regular files only, so that a FIFO, a socket or a
// device can never hold it up; the command-line tool also reads pipes, as shell tools do.
enum class TFileKinds { RegularOnly, AnyReadable };

class TInputFile {
public:
    // Raises FileError naming `path`: "Cannot open" where it cannot be opened, "Cannot read" for
    // a folder and for a kind that `kinds` leaves out. For regular files only, the file is opened
    // without waiting: one that cannot be opened at once (a file under a lease) is an error
    // like any other.
    TInputFile(const std::string& path, TFileKinds kinds);
    ~TInputFile();
    TInputFile(const TInputFile&) = delete;
    TInputFile& operator=(const TInputFile&) = delete;

    // Up to `size` bytes into `data`, 0 at the end of the file. Raises FileError "Cannot read".
    std::size_t Read(char* data, std::size_t size);

private:
    std::string path_;
    std::intptr_t handle_; // the descriptor or the HANDLE
};

} // namespace quorvane
