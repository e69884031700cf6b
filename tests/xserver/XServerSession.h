// A private X server (Xvfb) for one test, and a program started on it. Both
// processes end with the session.
#pragma once

#include <X11/Xlib.h>
#include <functional>
#include <string>
#include <sys/types.h>

namespace testx {

// The full path of a program on PATH, or empty.
std::string FindProgram(const std::string& name);

struct WindowPlace {
    bool found = false;
    Window id = 0;
};

class XServerSession {
public:
    explicit XServerSession(const std::string& xvfb);
    ~XServerSession();
    XServerSession(const XServerSession&) = delete;
    XServerSession& operator=(const XServerSession&) = delete;

    bool started() const { return display_ != nullptr; }
    const std::string& error() const { return error_; }
    Display* display() const { return display_; }
    // The server's display name, such as ":5", for the X tools a test runs.
    const std::string& displayName() const { return displayName_; }

    // Starts the program on this server with Qt's xcb platform at a display
    // scale; in the C locale (no LANG, LC_ALL or LC_CTYPE) when asked.
    bool startProgram(const std::string& path, double scale, bool cLocale = false);
    // The first viewable top-level window whose title is this (UTF-8).
    WindowPlace waitForWindow(const std::string& title);
    // The same, now, without waiting for one.
    WindowPlace findWindow(const std::string& title) const;
    // Polls until the check holds, for up to ten seconds.
    bool waitFor(const std::function<bool()>& check) const;

private:
    pid_t serverPid_ = -1;
    pid_t programPid_ = -1;
    Display* display_ = nullptr;
    std::string runtimeDir_;
    std::string displayName_;
    std::string error_;
};

} // namespace testx
