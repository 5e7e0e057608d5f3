// Makes a regular file whose every open by another process blocks: it holds a write lease on the
// file, which the system breaks only after its lease-break time (45 s by default). That is how a
// read of /proc/kmsg, or of a file on a stalled network mount, looks to a program that reads it.
// Prints "held" once the lease is in place, then waits to be ended.
//
// usage: e2e_lease_holder PATH   (PATH must not exist)
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH\n", argv[0]);
        return 2;
    }
    // The system tells of an open that breaks the lease with SIGIO, which would end the holder.
    std::signal(SIGIO, SIG_IGN);
    const int file = ::open(argv[1], O_WRONLY | O_CREAT | O_EXCL, 0644);
    const char text[] = "text that no dialog should read\n";
    if (file < 0 || ::write(file, text, sizeof text - 1) != sizeof text - 1 ||
        ::fcntl(file, F_SETLEASE, F_WRLCK) != 0) {
        std::fprintf(stderr, "cannot hold a lease on %s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    std::puts("held");
    std::fflush(stdout);
    for (;;)
        ::pause();
}
