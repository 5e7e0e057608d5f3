#include "tests/support/Child.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <grp.h>
#include <map>
#include <pwd.h>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quorvane::test {

namespace fs = std::filesystem;

namespace {

// Reads errno before the writes can change it. Leaving by _exit skips the exit handlers and stream
// buffers copied from the parent, which would otherwise run or be flushed twice.
[[noreturn]] void ChildFails(const char* what) {
    // Only async-signal-safe calls between fork and exec.
    const char* reason = std::strerror(errno);
    [[maybe_unused]] ssize_t ignored = ::write(2, what, std::strlen(what));
    ignored = ::write(2, ": ", 2);
    ignored = ::write(2, reason, std::strlen(reason));
    ignored = ::write(2, "\n", 1);
    ::_exit(127);
}

int OpenForChild(const fs::path& path) {
    // O_CLOEXEC closes this descriptor at exec, but the copies made by dup2 on 1 and 2 lack the
    // flag and stay open for the program.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
    return fd;
}

} // namespace

TChildResult RunChild(const TChildRun& run) {
    // Everything the child needs is prepared before fork: after it only system calls follow.
    uid_t uid = 0;
    gid_t gid = 0;
    const bool dropToNobody = run.AsNobody && ::geteuid() == 0;
    if (dropToNobody) {
        const passwd* user = ::getpwnam("nobody");
        const group* grp = ::getgrnam("nogroup");
        if (user == nullptr || grp == nullptr)
            throw std::runtime_error("no user nobody or group nogroup on this system");
        uid = user->pw_uid;
        gid = grp->gr_gid;
    }
    std::vector<char*> argv;
    for (const std::string& arg : run.Args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    TScratchDir capture;
    const fs::path outPath = run.StdoutFile.empty() ? capture / "out" : run.StdoutFile;
    const int outFd = OpenForChild(outPath);
    const int errFd = OpenForChild(capture / "err");

    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        if (::dup2(outFd, 1) < 0 || ::dup2(errFd, 2) < 0)
            ChildFails("dup2");
        const std::string in = run.StdinFile.empty() ? "/dev/null" : run.StdinFile.string();
        const int inFd = ::open(in.c_str(), O_RDONLY);
        if (inFd < 0 || ::dup2(inFd, 0) < 0)
            ChildFails("stdin");
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{run.FileSizeLimit, run.FileSizeLimit};
        if (run.FileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            ChildFails("setrlimit");
        if (dropToNobody &&
            (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0))
            ChildFails("dropping to nobody");
        ::execv(argv[0], argv.data());
        ChildFails(argv[0]);
    }
    ::close(outFd);
    ::close(errFd);

    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            throw std::runtime_error(std::string("wait4: ") + std::strerror(errno));
    }
    TChildResult result;
    if (WIFEXITED(status))
        result.ExitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        result.Signal = WTERMSIG(status);
    if (run.StdoutFile.empty())
        result.Out = ReadBytes(outPath);
    result.Err = ReadBytes(capture / "err");
    result.PeakRssKiB = usage.ru_maxrss;
    return result;
}

// Copies each program once and returns the same path afterwards. The new entry is already counted,
// so the first copy goes to folder 1, and numbered folders keep programs with equal file names
// apart.
const fs::path& RunnableByAnyUser(const fs::path& program) {
    static TScratchDir home;
    static std::map<fs::path, fs::path> copies;
    auto [copy, made] = copies.try_emplace(program);
    if (made) {
        fs::create_directory(home / std::to_string(copies.size()));
        copy->second = home / std::to_string(copies.size()) / program.filename();
        fs::copy_file(program, copy->second);
        fs::permissions(copy->second, fs::perms::owner_all | fs::perms::group_read |
                                          fs::perms::group_exec | fs::perms::others_read |
                                          fs::perms::others_exec);
    }
    return copy->second;
}

std::string Describe(const TChildResult& result) {
    std::ostringstream text;
    if (result.ExitCode >= 0)
        text << "exit " << result.ExitCode;
    else
        text << "signal " << result.Signal;
    text << ", standard error: \"" << result.Err << "\"";
    return text.str();
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush())
        throw std::runtime_error("cannot write " + path.string());
}

TScratchDir::TScratchDir() {
    // mkdtemp replaces the six X in place and creates the folder for its owner alone; the
    // permissions set below let other users enter and read, but not write.
    std::string name = (fs::temp_directory_path() / "quorvane-badfiles.XXXXXX").string();
    if (::mkdtemp(name.data()) == nullptr)
        throw std::runtime_error(std::string("mkdtemp: ") + std::strerror(errno));
    path_ = name;
    fs::permissions(path_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec);
}

// Every call here takes an error_code, so a failed cleanup does not throw out of the destructor.
TScratchDir::~TScratchDir() {
    // A test may have taken away write permission of a folder inside; give it back first.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(path_, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_directory(error))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
    fs::remove_all(path_, error);
}

// Lists the folder itself without descending, sorted because directory order is unspecified.
std::vector<std::string> TScratchDir::Names(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace quorvane::test
