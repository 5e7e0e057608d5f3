#include "tests/fileio/FakeWrite.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <utility>

// The system's own write, as the linker names it under --wrap=write.
extern "C" ssize_t __real_write(int fd, const void* data, std::size_t size);

namespace quorvane::test {

namespace {

TFakeWrite* Active = nullptr;

// Where the descriptor's file stands, by the name the system gives it.
std::filesystem::path FileOf(int fd) {
    char name[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t size = ::readlink(link.c_str(), name, sizeof name);
    return size > 0 ? std::filesystem::path(std::string(name, std::size_t(size)))
                    : std::filesystem::path();
}

} // namespace

TFakeWrite::TFakeWrite(const std::filesystem::path& folder, std::vector<TWriteAnswer> answers)
    : folder_(std::filesystem::canonical(folder)), answers_(std::move(answers)) {
    if (Active != nullptr || answers_.empty())
        throw std::logic_error("one fake write at a time, with at least one answer");
    Active = this;
}

TFakeWrite::~TFakeWrite() {
    Active = nullptr;
}

ssize_t TFakeWrite::Answer(int fd, const void* data, std::size_t size) {
    if (FileOf(fd).parent_path() != folder_)
        return __real_write(fd, data, size);
    if (++calls_ > MaxCalls) {
        errno = EIO;
        return -1;
    }
    const TWriteAnswer& answer = answers_[std::min(std::size_t(calls_ - 1), answers_.size() - 1)];
    switch (answer.Kind) {
    case TWriteAnswer::Take:
        return __real_write(fd, data, std::min(size, answer.Bytes));
    case TWriteAnswer::TakeNothing:
        return 0;
    case TWriteAnswer::Interrupt:
        errno = EINTR;
        return -1;
    }
    return __real_write(fd, data, size);
}

} // namespace quorvane::test

extern "C" ssize_t __wrap_write(int fd, const void* data, std::size_t size) {
    using quorvane::test::Active;
    return Active != nullptr ? Active->Answer(fd, data, size) : __real_write(fd, data, size);
}
