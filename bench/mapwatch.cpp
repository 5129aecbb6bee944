// Starts a program on the current X display and prints, in milliseconds on the
// monotonic clock, the time from just before the start to the server's MapNotify for
// the program's top-level window, and how many shared objects the program had mapped
// by then (distinct files named *.so*, the loader among them). Then stops the program by its pid (SIGTERM, SIGKILL
// after 5 s) and waits for it. The program's output goes to app.log in the working
// directory.
//
//   quorvel_bench_mapwatch PROGRAM [ARGS...]

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <set>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr double kMapTimeoutMs = 30000;

double nowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// The pid a client put on its window, or 0 when it put none.
long windowPid(Display* display, Window window) {
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
            Success &&
        data) {
        if (type == XA_CARDINAL && format == 32 && count == 1)
            pid = *reinterpret_cast<long*>(data); // Xlib hands 32-bit items over as longs
        XFree(data);
    }
    return pid;
}

// Distinct shared-object files in the process's memory map; -1 when it cannot be read.
long sharedObjects(long pid) {
    std::ifstream maps("/proc/" + std::to_string(pid) + "/maps");
    if (!maps)
        return -1;
    std::set<std::string> files;
    std::string line;
    while (std::getline(maps, line)) {
        const size_t path = line.find('/');
        if (path != std::string::npos && line.find(".so", path) != std::string::npos)
            files.insert(line.substr(path));
    }
    return long(files.size());
}

bool reapWithin(pid_t pid, double ms) {
    const double until = nowMs() + ms;
    do {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return true;
        usleep(5000);
    } while (nowMs() < until);
    return false;
}

// Stops the program with SIGTERM and returns how long it took to end, in ms (-1 when
// it had to be killed). Polled finely: a clean stop takes a few milliseconds.
double stop(pid_t pid) {
    const double sent = nowMs();
    kill(pid, SIGTERM);
    const double until = sent + 5000;
    while (nowMs() < until) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return nowMs() - sent;
        usleep(100);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

int fail(const char* why) {
    std::fprintf(stderr, "mapwatch: %s\n", why);
    return 1;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc < 2)
        return fail("usage: quorvel_bench_mapwatch PROGRAM [ARGS...]");
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return fail("cannot open the display");
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, True); // the selection is in force, and nothing older is queued

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "app.log", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);

    pid_t pid = 0;
    const double started = nowMs();
    if (posix_spawnp(&pid, argv[1], &actions, nullptr, argv + 1, environ) != 0)
        return fail("cannot start the program");
    posix_spawn_file_actions_destroy(&actions);

    const int fd = ConnectionNumber(display);
    while (true) {
        if (XPending(display) > 0) {
            const double readAt = nowMs(); // every queued event had arrived by now
            while (XPending(display) > 0) {
                XEvent event;
                XNextEvent(display, &event);
                if (event.type != MapNotify)
                    continue;
                const XMapEvent& map = event.xmap;
                // A child of the root is a top-level window; menus and tips are override-redirect.
                if (map.event != root || map.override_redirect)
                    continue;
                // A launcher (make run) starts the program as a grandchild: then any
                // top-level window counts.
                const long owner = windowPid(display, map.window);
                if (owner != 0 && owner != pid && !std::getenv("MAPWATCH_ANY_PID"))
                    continue;
                const double mapped = readAt - started;
                const long objects = sharedObjects(owner > 0 ? owner : pid);
                // Let the start-up settle, so the stop is timed from an idle program.
                usleep(300 * 1000);
                if (owner > 0 && owner != pid)
                    kill(pid_t(owner), SIGTERM); // the launcher's program first
                const double stopped = stop(pid);
                std::printf("%.3f %.3f %ld\n", mapped, stopped, objects);
                std::fflush(stdout);
                XCloseDisplay(display);
                return 0;
            }
        }
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return fail("the program ended before mapping a window");
        const double left = started + kMapTimeoutMs - nowMs();
        if (left <= 0) {
            stop(pid);
            return fail("no window was mapped in time");
        }
        // Wakes as soon as the server writes; the bound only lets us notice an early exit.
        pollfd ready{fd, POLLIN, 0};
        poll(&ready, 1, int(std::min(left, 200.0)));
    }
}
