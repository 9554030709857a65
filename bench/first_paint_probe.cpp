// Starts a program and reports how long it took from exec to the first painted window of a
// given title, and the program's peak resident memory a moment later.
//
// The X server tells us both moments without polling: with SubstructureNotify selected on the
// root window we hear of every top-level window as it is created and mapped, and a DAMAGE
// object made on each new window reports every rectangle drawn into it. A window counts as
// painted once the drawn rectangles cover it: a program's first frame is one full-window copy
// from its backing store. The figures are taken when the events are read, so they are as
// accurate as this process is scheduled, well under a millisecond on an idle machine.
//
// Usage: first-paint-probe [--settle-ms N] [--timeout-ms N] [--trace 1] TITLE PROGRAM [ARGS...]
// The program is stopped (SIGSTOP) the moment its paint is seen, looked at, then let go for
// --settle-ms (default 300) before the peak RSS is read and it is ended; with --settle-ms 0 it
// is ended without running on, which is what a profiler counting the work up to the paint needs.
// --trace 1 writes each window and damage event to standard error, to check what was seen.
// Prints one line: first_paint_ms=.. map_ms=.. cpu_ms=.. peak_rss_kb=.. distinct_colours=..
// cpu_ms is the program's own CPU time up to the first paint, summed over its threads: unlike the
// elapsed time it hardly depends on what else the machine is running.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <poll.h>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double nowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "first-paint-probe: %s\n", message.c_str());
    std::exit(1);
}

struct Tracked {
    Damage damage = 0;
    bool mapped = false;
    bool titled = false;
    long long drawnArea = 0; // delta rectangles never overlap, so they add up to the region
    long long windowArea = 0;
};

std::string windowTitle(Display* dpy, Window w) {
    const Atom netName = XInternAtom(dpy, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(dpy, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(dpy, w, netName, 0, 1024, False, utf8, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<char*>(data), count);
        XFree(data);
    }
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(dpy, w, &name) != 0 && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

// Windows can vanish between an event and our request about them; that is no error here.
int ignoreXErrors(Display*, XErrorEvent*) {
    return 0;
}

// On-CPU time of every live thread of `pid` from the scheduler's statistics, in milliseconds.
double cpuMs(pid_t pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR* dir = opendir(tasks.c_str());
    if (dir == nullptr)
        return -1;
    double ns = 0;
    while (const dirent* entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        double onCpu = 0;
        if (stat >> onCpu)
            ns += onCpu;
    }
    closedir(dir);
    return ns / 1e6;
}

long readPeakRssKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

// A painted window is not one flat colour; a count of 1 would mean the damage came from
// something other than the program's own drawing. Counted on a coarse grid to stay cheap.
int distinctColours(Display* dpy, Window w) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(dpy, w, &attributes) == 0)
        return -1;
    XImage* image = XGetImage(dpy, w, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr)
        return -1;
    std::set<unsigned long> colours;
    for (int y = 0; y < attributes.height; y += 4)
        for (int x = 0; x < attributes.width; x += 4)
            colours.insert(XGetPixel(image, x, y));
    XDestroyImage(image);
    return static_cast<int>(colours.size());
}

} // namespace

int main(int argc, char** argv) {
    int settleMs = 300;
    int timeoutMs = 20000;
    bool trace = false;
    int arg = 1;
    for (; arg < argc && std::strncmp(argv[arg], "--", 2) == 0; arg += 2) {
        if (arg + 1 >= argc)
            fail("missing value for " + std::string(argv[arg]));
        if (std::strcmp(argv[arg], "--settle-ms") == 0)
            settleMs = std::atoi(argv[arg + 1]);
        else if (std::strcmp(argv[arg], "--timeout-ms") == 0)
            timeoutMs = std::atoi(argv[arg + 1]);
        else if (std::strcmp(argv[arg], "--trace") == 0)
            trace = std::atoi(argv[arg + 1]) != 0;
        else
            fail("unknown option " + std::string(argv[arg]));
    }
    if (argc - arg < 2)
        fail("usage: first-paint-probe [--settle-ms N] [--timeout-ms N] [--trace 1] TITLE "
             "PROGRAM [ARGS...]");
    const std::string wantedTitle = argv[arg];
    char** program = argv + arg + 1;

    Display* dpy = XOpenDisplay(nullptr);
    if (dpy == nullptr)
        fail("cannot open the X display");
    XSetErrorHandler(ignoreXErrors);
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(dpy, &damageEvent, &damageError))
        fail("the X server has no DAMAGE extension");
    const Window root = DefaultRootWindow(dpy);
    XSelectInput(dpy, root, SubstructureNotifyMask);
    XSync(dpy, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0)
        fail(std::string("fork: ") + std::strerror(errno));
    if (child == 0) {
        close(ConnectionNumber(dpy));
        const int devNull = open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            dup2(devNull, STDOUT_FILENO);
            dup2(devNull, STDERR_FILENO);
        }
        execvp(program[0], program);
        _exit(127);
    }

    std::map<Window, Tracked> windows;
    double mapMs = -1;
    double paintMs = -1;
    Window painted = 0;
    while (paintMs < 0) {
        if (nowMs() - start > timeoutMs) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            fail("no painted window titled \"" + wantedTitle + "\" within the time-out");
        }
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            fail("the program exited before painting its window");
        if (XPending(dpy) == 0) {
            pollfd fd{ConnectionNumber(dpy), POLLIN, 0};
            poll(&fd, 1, 50);
            continue;
        }
        XEvent ev;
        XNextEvent(dpy, &ev);
        const double at = nowMs();
        if (ev.type == CreateNotify && ev.xcreatewindow.parent == root) {
            Tracked& t = windows[ev.xcreatewindow.window];
            t.damage = XDamageCreate(dpy, ev.xcreatewindow.window, XDamageReportDeltaRectangles);
            if (trace)
                std::fprintf(stderr, "%8.2f create 0x%lx %dx%d\n", at - start,
                             ev.xcreatewindow.window, ev.xcreatewindow.width,
                             ev.xcreatewindow.height);
        } else if (ev.type == MapNotify && ev.xmap.event == root) {
            auto it = windows.find(ev.xmap.window);
            if (it == windows.end())
                continue;
            Tracked& t = it->second;
            t.mapped = true;
            t.titled = windowTitle(dpy, ev.xmap.window) == wantedTitle;
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(dpy, ev.xmap.window, &attributes) != 0)
                t.windowArea = static_cast<long long>(attributes.width) * attributes.height;
            if (t.titled && mapMs < 0)
                mapMs = at - start;
            if (trace)
                std::fprintf(stderr, "%8.2f map 0x%lx area %lld%s\n", at - start, ev.xmap.window,
                             t.windowArea, t.titled ? " (titled)" : "");
        } else if (ev.type == damageEvent + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(ev);
            auto it = windows.find(d.drawable);
            if (it == windows.end())
                continue;
            Tracked& t = it->second;
            t.drawnArea += static_cast<long long>(d.area.width) * d.area.height;
            if (trace)
                std::fprintf(stderr, "%8.2f damage 0x%lx %dx%d+%d+%d total %lld\n", at - start,
                             d.drawable, d.area.width, d.area.height, d.area.x, d.area.y,
                             t.drawnArea);
            if (t.mapped && t.titled && t.windowArea > 0 && t.drawnArea >= t.windowArea) {
                paintMs = at - start;
                painted = d.drawable;
            }
        }
    }

    // Held still while it is looked at, so that its CPU time is the time up to the paint and
    // nothing it does after the paint is counted by a profiler running it.
    kill(child, SIGSTOP);
    const double paintCpuMs = cpuMs(child);
    const int colours = distinctColours(dpy, painted);
    long peakKb = -1;
    if (settleMs > 0) {
        kill(child, SIGCONT);
        usleep(static_cast<useconds_t>(settleMs) * 1000);
        peakKb = readPeakRssKb(child);
        kill(child, SIGTERM);
    } else {
        peakKb = readPeakRssKb(child);
        kill(child, SIGTERM);
        kill(child, SIGCONT);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    XCloseDisplay(dpy);
    // The kernel's own high-water mark for the whole life of the process, should /proc have
    // been unreadable.
    std::printf("first_paint_ms=%.2f map_ms=%.2f cpu_ms=%.2f peak_rss_kb=%ld distinct_colours=%d\n",
                paintMs, mapMs, paintCpuMs, peakKb > 0 ? peakKb : usage.ru_maxrss, colours);
    return 0;
}
