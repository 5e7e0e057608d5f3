/*
 * Starts a program with its output and error streams on two pipes, collects both and returns them
 * with the exit code. RunProgram sets up the pipes and the spawn actions, spawns the child, closes
 * its own copies of the write ends, and lets ReadBoth drain the pipes before WaitFor reaps the
 * child. The order matters: waiting first could block for good on a child that is itself stuck on
 * a full pipe.
 */
#include "avrlibc/ProgramRun.h"

#include "fileio/FileError.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quorvane {

namespace {

// A pipe whose ends close themselves; both are close-on-exec, so that the child keeps only the
// ends that the spawn's file actions give it.
class TPipe {
public:
    TPipe() {
        // pipe2 sets the flag as it creates the pipe, so a program that another thread starts at
        // that moment does not inherit the ends.
        if (::pipe2(ends_.data(), O_CLOEXEC) != 0)
            throw FileError("Cannot run", "a pipe", errno);
    }
    ~TPipe() {
        CloseRead();
        CloseWrite();
    }
    TPipe(const TPipe&) = delete;
    TPipe& operator=(const TPipe&) = delete;

    int Read() const { return ends_[0]; }
    int Write() const { return ends_[1]; }
    void CloseRead() { Close(ends_[0]); }
    void CloseWrite() { Close(ends_[1]); }

private:
    // Sets the descriptor to -1, so that a second call, such as the destructor's after CloseWrite,
    // does not close a number that may by then belong to another file.
    static void Close(int& fd) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    std::array<int, 2> ends_{-1, -1};
};

class TSpawnActions {
public:
    TSpawnActions() { ::posix_spawn_file_actions_init(&actions_); }
    ~TSpawnActions() { ::posix_spawn_file_actions_destroy(&actions_); }
    TSpawnActions(const TSpawnActions&) = delete;
    TSpawnActions& operator=(const TSpawnActions&) = delete;

    posix_spawn_file_actions_t* Get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

// Both pipes read as the program writes them, so that neither fills up and stalls it.
void ReadBoth(TPipe& out, TPipe& err, TProgramRun& run, const std::string& program) {
    std::array<pollfd, 2> fds = {{{out.Read(), POLLIN, 0}, {err.Read(), POLLIN, 0}}};
    std::array<std::string*, 2> texts = {&run.Out, &run.Err};
    std::array<char, 65536> buffer{};
    int open = 2;
    while (open > 0) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("Cannot read", program, errno);
        }
        for (std::size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            const ssize_t got = ::read(fds[i].fd, buffer.data(), buffer.size());
            if (got > 0) {
                texts[i]->append(buffer.data(), static_cast<std::size_t>(got));
            } else if (got == 0 || errno != EINTR) {
                // poll skips entries with a negative descriptor, so the loop goes on with the
                // other pipe; the TPipe still owns this end and closes it.
                fds[i].fd = -1; // the end of the output, or a pipe that failed
                --open;
            }
        }
    }
}

int WaitFor(pid_t child) {
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TProgramRun RunProgram(const std::vector<std::string>& arguments, const std::string& remedy) {
    const std::string& program = arguments.at(0);
    TPipe out;
    TPipe err;
    TSpawnActions actions;
    ::posix_spawn_file_actions_addopen(actions.Get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_adddup2(actions.Get(), out.Write(), STDOUT_FILENO);
    ::posix_spawn_file_actions_adddup2(actions.Get(), err.Write(), STDERR_FILENO);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // posix_spawnp takes char* but does not write to the strings, and `arguments` outlives the
    // call.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    const int error =
        ::posix_spawnp(&child, program.c_str(), actions.Get(), nullptr, argv.data(), environ);
    if (error != 0)
        throw FileError("Cannot run", program, std::strerror(error) + std::string(": ") + remedy);
    // While the parent held a write end, the pipe would never report its end and ReadBoth would
    // wait for good.
    out.CloseWrite();
    err.CloseWrite();
    TProgramRun run;
    // The child is reaped on failure as well, since otherwise it would stay behind as a zombie.
    try {
        ReadBoth(out, err, run, program);
    } catch (...) {
        out.CloseRead(); // the program cannot stall on a full pipe while it is waited for
        err.CloseRead();
        WaitFor(child);
        throw;
    }
    run.ExitCode = WaitFor(child);
    return run;
}

} // namespace quorvane
