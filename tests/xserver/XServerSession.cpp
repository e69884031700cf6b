/*
 * Runs a private Xvfb and one program under test as child processes, and looks at the program's
 * windows through an Xlib connection of its own. The constructor forks the server, learns its
 * display number through a pipe and connects; startProgram then needs that display name for the
 * child's environment. Window lookups poll the root window's children, since the program maps its
 * windows in its own time. Failures leave a text in error_ instead of throwing, and the destructor
 * takes everything down in reverse order.
 */
#include "XServerSession.h"

#include <X11/Xatom.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace testx {
namespace {

// Shared limit for the server's start and for waitFor, so a condition that never comes true costs
// a test ten seconds.
constexpr auto Patience = std::chrono::seconds(10);

// SIGTERM, and SIGKILL for a process that has not ended in two seconds.
void StopProcess(pid_t& pid) {
    if (pid <= 0) {
        return;
    }
    kill(pid, SIGTERM);
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // waitpid gives 0 only while the child still runs; its pid or an error ends the loop, and the
    // child is reaped here too.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    pid = -1;
}

// In a child just forked: it is killed when the test process ends, also
// when that ends by a crash or a signal and no destructor runs.
void DieWithParent(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The death signal only covers a parent that ends after prctl, so a changed parent pid reveals
    // one that ended between fork and that call.
    if (getppid() != parent) {
        _exit(127); // the parent ended before the call
    }
}

// Reads the display number Xvfb writes once it accepts clients.
std::string ReadDisplayNumber(int fd) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd waiting{fd, POLLIN, 0};
        // Waiting in slices of 200 ms lets the loop look at the deadline even if nothing is ever
        // written.
        if (poll(&waiting, 1, 200) <= 0) {
            continue;
        }
        char buffer[32];
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count <= 0) {
            break;
        }
        number.append(buffer, static_cast<std::size_t>(count));
        if (number.find('\n') != std::string::npos) {
            return number.substr(0, number.find('\n'));
        }
    }
    return {};
}

// Empty when the property is absent or of another type. The length 1024 counts 32-bit units, so at
// most 4096 bytes are read.
std::string PropertyText(Display* display, Window window, Atom property, Atom type) {
    Atom actualType = None;
    int format = 0;
    unsigned long items = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, type, &actualType, &format,
                           &items, &remaining, &data) != Success ||
        data == nullptr) {
        return {};
    }
    std::string text(reinterpret_cast<const char*>(data), items);
    XFree(data);
    return text;
}

// The program's windows come and go while the test asks about them: a
// window destroyed between the question and the answer is a window no longer
// there (the call fails and the caller sees nothing), where Xlib's own
// handler would end the test process. Any other error ends it, said as Xlib
// says it.
int IgnoreVanishedWindows(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        return 0;
    }
    char text[256] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    std::abort();
}

} // namespace

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

XServerSession::XServerSession(const std::string& xvfb) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        error_ = std::strerror(errno);
        return;
    }
    const pid_t parent = getpid();
    // If fork fails, no process holds the write end once it is closed below, so the read meets end
    // of file and the empty number reports the failure.
    serverPid_ = fork();
    if (serverPid_ == 0) {
        DieWithParent(parent);
        close(pipeFds[0]);
        const std::string fd = std::to_string(pipeFds[1]);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2400x1800x24",
              "-nolisten", "tcp", static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit skips the exit handlers and stream buffers copied
        // from the test process.
        _exit(127);
    }
    // The parent's copy must be closed, or a server that dies early would never show as end of
    // file and the read would wait out its full time.
    close(pipeFds[1]);
    const std::string number = ReadDisplayNumber(pipeFds[0]);
    close(pipeFds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not report a display";
        return;
    }
    displayName_ = ":" + number;
    display_ = XOpenDisplay(displayName_.c_str());
    if (display_ == nullptr) {
        error_ = "cannot open display " + displayName_;
        return;
    }
    // The handler is process-wide, not tied to this display.
    XSetErrorHandler(IgnoreVanishedWindows);
}

XServerSession::~XServerSession() {
    // The program goes first, while its server still runs, and its runtime directory is removed
    // only once it has ended.
    StopProcess(programPid_);
    if (display_ != nullptr) {
        XCloseDisplay(display_);
    }
    StopProcess(serverPid_);
    if (!runtimeDir_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(runtimeDir_, ignored);
    }
}

// True means only that the child was forked; whether the program came up shows in waitForWindow.
bool XServerSession::startProgram(const std::string& path, double scale, bool cLocale) {
    std::string runtime = (std::filesystem::temp_directory_path() / "tintwell-x-XXXXXX").string();
    // mkdtemp replaces the X's in place, hence the non-const string, and makes the directory
    // accessible to its owner alone.
    if (mkdtemp(runtime.data()) == nullptr) {
        error_ = "no runtime directory";
        return false;
    }
    runtimeDir_ = runtime;
    std::ostringstream scaleText;
    // The stream writes 1.5 as "1.5" and 2.0 as "2".
    scaleText << scale;
    const pid_t parent = getpid();
    programPid_ = fork();
    if (programPid_ == 0) {
        DieWithParent(parent);
        setenv("DISPLAY", displayName_.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("QT_SCALE_FACTOR", scaleText.str().c_str(), 1);
        setenv("XDG_RUNTIME_DIR", runtimeDir_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
        if (cLocale) {
            for (const char* const name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
                unsetenv(name);
            }
        }
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    if (programPid_ < 0) {
        error_ = std::strerror(errno);
        return false;
    }
    return true;
}

// Looks only at direct children of the root, which is where top-level windows stay with no window
// manager to reparent them. The title must match exactly and the window be viewable, so a hidden
// one counts as not found.
WindowPlace XServerSession::findWindow(const std::string& title) const {
    const Atom netWmName = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    WindowPlace place;
    if (XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count) == 0) {
        return place;
    }
    for (unsigned int i = 0; i < count && !place.found; ++i) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display_, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable &&
            PropertyText(display_, children[i], netWmName, utf8) == title) {
            place = {true, children[i]};
        }
    }
    if (children != nullptr) {
        XFree(children);
    }
    return place;
}

WindowPlace XServerSession::waitForWindow(const std::string& title) {
    WindowPlace place;
    waitFor([&] {
        place = findWindow(title);
        return place.found;
    });
    return place;
}

bool XServerSession::waitFor(const std::function<bool()>& check) const {
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (std::chrono::steady_clock::now() < deadline) {
        if (check()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // One last check after the deadline catches a condition that came true during the final sleep.
    return check();
}

} // namespace testx
