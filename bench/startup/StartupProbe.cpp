// Measures a program's start from outside, the way a user sees it, on an X display (Xvfb):
//
//   startup-probe window [--click X,Y] [--region X,Y,W,H] -- PROGRAM [ARGS...]
//     Starts PROGRAM and waits for its first top-level window to be mapped and painted
//     ("shown"). With --click, it then clicks at X,Y of that window through the XTEST
//     extension, as the mouse would, and waits until the region X,Y,W,H of the window holds
//     text (enough dark pixels on the light box: "frame"). Then it ends the program and
//     prints, in milliseconds from the fork and in KiB:
//       shown_ms=... [frame_ms=...] peak_rss_kib=...
//   startup-probe process -- PROGRAM [ARGS...]
//     Runs PROGRAM with standard output on /dev/null and prints elapsed_ms and peak_rss_kib.
//
// "Painted" is the first DAMAGE report on the mapped window: the program has drawn into it.
// The program's peak memory is its maximum resident set size as wait4 reports it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void Die(const std::string& what) {
    std::fprintf(stderr, "startup-probe: %s\n", what.c_str());
    std::exit(2);
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

pid_t Start(char** argv, bool quiet) {
    const pid_t pid = fork();
    if (pid < 0)
        Die(std::string("fork: ") + std::strerror(errno));
    if (pid == 0) {
        if (quiet) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
        }
        execv(argv[0], argv);
        std::fprintf(stderr, "startup-probe: cannot run %s: %s\n", argv[0], std::strerror(errno));
        _exit(127);
    }
    return pid;
}

long Reap(pid_t pid, bool mustSucceed) {
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR)
            Die(std::string("wait4: ") + std::strerror(errno));
    }
    if (mustSucceed && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        Die("the program failed");
    return usage.ru_maxrss;
}

int RunProcess(char** argv) {
    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(argv, true);
    const long rss = Reap(pid, true);
    std::printf("elapsed_ms=%.3f peak_rss_kib=%ld\n", MsSince(start), rss);
    return 0;
}

struct TRegion {
    int X = 0, Y = 0, W = 0, H = 0;
};

// Dark pixels in the region: text on the light text box. The pixels are read from the image's
// own memory where it holds 32 bits each (XGetPixel on every pixel of the box took the probe
// 4 to 6 ms a look, which a look after each damage report added to the measured frame time).
long DarkPixels(Display* display, Window window, const TRegion& r) {
    XImage* image = XGetImage(display, window, r.X, r.Y, static_cast<unsigned>(r.W),
                              static_cast<unsigned>(r.H), AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xff0000 &&
                        image->green_mask == 0xff00 && image->blue_mask == 0xff;
    long dark = 0;
    for (int y = 0; y < r.H; ++y) {
        const auto* row = reinterpret_cast<const unsigned char*>(image->data) +
                          static_cast<long>(y) * image->bytes_per_line;
        for (int x = 0; x < r.W; ++x) {
            unsigned long p = 0;
            if (direct) {
                const unsigned char* b = row + 4L * x;
                p = image->byte_order == LSBFirst ? b[0] | b[1] << 8 | b[2] << 16
                                                  : b[3] | b[2] << 8 | b[1] << 16;
            } else {
                p = XGetPixel(image, x, y);
            }
            const unsigned long luma =
                ((p >> 16 & 0xff) * 3 + (p >> 8 & 0xff) * 6 + (p & 0xff)) / 10;
            dark += luma < 96 ? 1 : 0;
        }
    }
    XDestroyImage(image);
    return dark;
}

// Waits for the next X event, or until `ms` have passed; false on time-out.
bool NextEvent(Display* display, XEvent& event, int ms) {
    if (XPending(display) == 0) {
        pollfd fd{ConnectionNumber(display), POLLIN, 0};
        if (poll(&fd, 1, ms) <= 0)
            return false;
    }
    XNextEvent(display, &event);
    return true;
}

// Windows come and go while the program starts (Qt's own helper windows): a request on one that
// is gone already is no failure of the measurement.
int IgnoreError(Display*, XErrorEvent*) {
    return 0;
}

int RunWindow(char** argv, bool click, int clickX, int clickY, const TRegion& region) {
    XSetErrorHandler(IgnoreError);
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        Die("cannot open the display");
    int damageEvent = 0, damageError = 0, xtest[4];
    if (!XDamageQueryExtension(display, &damageEvent, &damageError))
        Die("the display has no DAMAGE extension");
    if (!XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3]))
        Die("the display has no XTEST extension");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(argv, false);

    std::set<Window> mapped;
    Window shownWindow = 0;
    double shownMs = -1, frameMs = -1;
    const double deadlineMs = 20000;
    bool clicked = false;
    while (MsSince(start) < deadlineMs && (shownMs < 0 || (click && frameMs < 0))) {
        XEvent event;
        if (!NextEvent(display, event, 5)) {
            // No damage reported for a while: look at the box anyway.
            if (clicked && DarkPixels(display, shownWindow, region) > 400)
                frameMs = MsSince(start);
            continue;
        }
        if (event.type == CreateNotify && event.xcreatewindow.parent == root &&
            !event.xcreatewindow.override_redirect) {
            // Watch for drawing from the moment the window exists, before it is mapped.
            XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (event.type == MapNotify && event.xmap.event == root) {
            mapped.insert(event.xmap.window);
        } else if (event.type == damageEvent + XDamageNotify) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            XDamageSubtract(display, damage.damage, None, None);
            if (mapped.count(damage.drawable) == 0)
                continue;
            if (shownMs < 0) {
                shownMs = MsSince(start);
                shownWindow = damage.drawable;
                if (click) {
                    // The pointer goes to the button, then presses and releases it.
                    XWindowAttributes attributes;
                    XGetWindowAttributes(display, shownWindow, &attributes);
                    Window child;
                    int rootX = 0, rootY = 0;
                    XTranslateCoordinates(display, shownWindow, root, clickX, clickY, &rootX,
                                          &rootY, &child);
                    XTestFakeMotionEvent(display, -1, rootX, rootY, CurrentTime);
                    XTestFakeButtonEvent(display, 1, True, CurrentTime);
                    XTestFakeButtonEvent(display, 1, False, CurrentTime);
                    XFlush(display);
                    clicked = true;
                }
            } else if (clicked && damage.drawable == shownWindow) {
                // The time at which the report came, not after the look at the pixels.
                const double reportedMs = MsSince(start);
                if (DarkPixels(display, shownWindow, region) > 400)
                    frameMs = reportedMs;
            }
        }
    }
    // Let it settle, as a user would look at it, then end it.
    usleep(300 * 1000);
    kill(pid, SIGTERM);
    const long rss = Reap(pid, false);
    XCloseDisplay(display);
    if (shownMs < 0)
        Die("no window was shown");
    if (click && frameMs < 0)
        Die("no text appeared in the region after the click");
    std::printf("shown_ms=%.3f", shownMs);
    if (click)
        std::printf(" frame_ms=%.3f", frameMs);
    std::printf(" peak_rss_kib=%ld\n", rss);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4)
        Die("usage: startup-probe window|process [options] -- PROGRAM [ARGS...]");
    const std::string mode = argv[1];
    bool click = false;
    int clickX = 0, clickY = 0;
    TRegion region;
    int i = 2;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        if (std::strcmp(argv[i], "--click") == 0 && i + 1 < argc) {
            click = std::sscanf(argv[++i], "%d,%d", &clickX, &clickY) == 2;
        } else if (std::strcmp(argv[i], "--region") == 0 && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%d,%d,%d,%d", &region.X, &region.Y, &region.W, &region.H) !=
                4)
                Die("--region X,Y,W,H");
        } else {
            Die(std::string("unknown option ") + argv[i]);
        }
    }
    if (i + 1 >= argc)
        Die("no program after --");
    char** program = argv + i + 1;
    if (mode == "process")
        return RunProcess(program);
    if (mode == "window")
        return RunWindow(program, click, clickX, clickY, region);
    Die("unknown mode " + mode);
}
