// Starts a program and measures it from outside, as a player would see it:
//   startup_ms   from fork to the first time its window shows anything but black (an X
//                client reads a grid of the window's pixels every millisecond; run it on a
//                server with a black root, Xvfb -br, so that an unpainted window is black);
//   rss_mib      its resident memory a second after that, from /proc, and pss_mib its
//                proportional set size (shared pages divided among the processes mapping them);
//   idle_cpu_s   the CPU time it takes in the following idle seconds, from /proc (optional).
// Then ends it with SIGTERM (SIGKILL if it lingers).
//   window_probe [--idle SECONDS] [--wayland-output WINDOW] program [arguments...]
// With --wayland-output the program runs without DISPLAY, on the Wayland compositor whose
// output is that X window (weston's X11 backend), and its first frame is the first change of
// the output's pixels: run the compositor with a still, black desktop.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool g_xError = false;

int NoteXError(Display*, XErrorEvent*) {
    g_xError = true; // the window went away between two looks: look again
    return 0;
}

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// A 16 x 16 grid of the window's pixels; empty while the window is not viewable.
std::vector<unsigned long> Grid(Display* display, Window window) {
    XWindowAttributes attributes;
    g_xError = false;
    if (!XGetWindowAttributes(display, window, &attributes) || g_xError ||
        attributes.map_state != IsViewable)
        return {};
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || g_xError)
        return {};
    std::vector<unsigned long> grid;
    for (int gy = 0; gy < 16; ++gy)
        for (int gx = 0; gx < 16; ++gx)
            grid.push_back(XGetPixel(image, (2 * gx + 1) * attributes.width / 32,
                                     (2 * gy + 1) * attributes.height / 32) &
                           0xFFFFFF);
    XDestroyImage(image);
    return grid;
}

// The grid once it stays the same for a tenth of a second: the window of a program measured
// before may still be going from the compositor's output.
std::vector<unsigned long> StillGrid(Display* display, Window window) {
    std::vector<unsigned long> grid = Grid(display, window);
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::vector<unsigned long> again = Grid(display, window);
        if (again == grid)
            break;
        grid = std::move(again);
    }
    return grid;
}

// The first frame is up once a grid point differs from what the window showed before: black
// for the program's own window.
bool ShowsSomething(Display* display, Window window, const std::vector<unsigned long>& before) {
    const std::vector<unsigned long> now = Grid(display, window);
    if (now.empty())
        return false;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i] != (before.empty() ? 0 : before[i]))
            return true;
    return false;
}

// utime + stime in seconds, from the fields after the command name in /proc/<pid>/stat.
double CpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t close = all.rfind(')');
    if (close == std::string::npos)
        return -1;
    std::istringstream fields(all.substr(close + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// A "Name:  123 kB" line of a /proc file of the process, in MiB.
double MibOf(pid_t pid, const char* file, const std::string& name) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/" + file);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(name, 0) == 0)
            return std::strtod(line.c_str() + name.size(), nullptr) / 1024.0;
    return -1;
}

void End(pid_t pid) {
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

} // namespace

int main(int argc, char** argv) {
    int first = 1;
    int idleSeconds = 0;
    Window output = 0;
    while (first + 1 < argc && argv[first][0] == '-') {
        if (std::strcmp(argv[first], "--idle") == 0)
            idleSeconds = std::atoi(argv[first + 1]);
        else if (std::strcmp(argv[first], "--wayland-output") == 0)
            output = std::strtoul(argv[first + 1], nullptr, 0);
        else
            break;
        first += 2;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: window_probe [--idle SECONDS] program [arguments...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_probe: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(NoteXError);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    const std::vector<unsigned long> before =
        output != 0 ? StillGrid(display, output) : std::vector<unsigned long>();
    if (output != 0 && before.empty()) {
        std::fprintf(stderr, "window_probe: the Wayland output 0x%lx is not viewable\n",
                     static_cast<unsigned long>(output));
        return 1;
    }

    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        close(ConnectionNumber(display));
        if (output != 0)
            unsetenv("DISPLAY");
        execvp(argv[first], argv + first);
        std::perror("window_probe: exec");
        _exit(127);
    }
    if (pid < 0) {
        std::perror("window_probe: fork");
        return 1;
    }

    // The first window of the program's that the server maps, or the compositor's output.
    Window window = output;
    const Clock::time_point deadline = start + std::chrono::seconds(20);
    while (window == 0 && Clock::now() < deadline) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::fprintf(stderr, "window_probe: %s ended before showing a window\n", argv[first]);
            return 1;
        }
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect)
                window = event.xmap.window;
        }
        if (window == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    while (window != 0 && !ShowsSomething(display, window, before) && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const Clock::time_point shown = Clock::now();
    if (window == 0 || shown >= deadline) {
        std::fprintf(stderr, "window_probe: no frame from %s within 20 s\n", argv[first]);
        End(pid);
        return 1;
    }
    std::printf("startup_ms %.1f\n", Seconds(shown - start) * 1000.0);

    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("rss_mib %.1f\n", MibOf(pid, "status", "VmRSS:"));
    // Shared libraries counted by the share each process has of them.
    std::printf("pss_mib %.1f\n", MibOf(pid, "smaps_rollup", "Pss:"));
    if (idleSeconds > 0) {
        const double before = CpuSeconds(pid);
        std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
        std::printf("idle_cpu_s %.2f\n", CpuSeconds(pid) - before);
    }
    End(pid);
    XCloseDisplay(display);
    return 0;
}
