// A stand-in for the system's write(2), for a test program linked with -Wl,--wrap=write: the
// linker sends every call of write in that program, the file writer's among them, to
// __wrap_write here. While a TFakeWrite lives, each write to a file in its folder gets the
// next of its answers, the last one again once they run out; every other write, and every
// write while none lives, goes to the system as it is.
#pragma once

#include <cstddef>
#include <filesystem>
#include <sys/types.h>
#include <vector>

namespace quorvane::test {

struct TWriteAnswer {
    enum TKind {
        Take,        // the system writes up to Bytes of the bytes asked for
        TakeNothing, // returns 0, as a device that takes no more does
        Interrupt,   // fails with EINTR before writing anything
    };
    TKind Kind;
    std::size_t Bytes = 0;
};

class TFakeWrite {
public:
    // A writer that goes on asking after this many calls gets EIO ("Input/output error"), so
    // that a test of it ends and says so.
    static constexpr int MaxCalls = 100;

    TFakeWrite(const std::filesystem::path& folder, std::vector<TWriteAnswer> answers);
    ~TFakeWrite();
    TFakeWrite(const TFakeWrite&) = delete;
    TFakeWrite& operator=(const TFakeWrite&) = delete;

    // The writes to files in the folder so far.
    int Calls() const { return calls_; }

    // What the write of `size` bytes to `fd` does; only __wrap_write calls it.
    ssize_t Answer(int fd, const void* data, std::size_t size);

private:
    std::filesystem::path folder_;
    std::vector<TWriteAnswer> answers_;
    int calls_ = 0;
};

} // namespace quorvane::test
