// One drag at a fixed rate of pointer motion, as a mouse that polls at that
// rate sends it, and what the dragged program spends on it.
//
//   bench_input_rate --pid PID [--server-pid PID] --rate HZ --seconds S --speed PX_PER_S
//                    [--return] [--preview X Y]
//                    (--line X0 Y0 X1 Y1 | --arc CX CY R DEGREES0 DEGREES1)
//
// It moves the pointer to the path's start, presses the first button and
// waits, then sends one XTest motion per 1/HZ seconds for S seconds, each
// flushed at once and sent at its own absolute deadline (ppoll), so
// that the spacing holds at 1 ms. The pointer goes back and forth along the
// path (a line, or an arc around a centre, angles counter-clockwise from the
// right) at SPEED device pixels per second, the same path in time at every
// rate. Then it waits 150 ms for what the program still draws, and releases (with
// --return, after a move back to the start, so that a handle the press must
// meet is where it was).
//
// It prints one line:
//
//   moves N window NS cpu NS server NS frames F rects R drag NS drag_frames F
//   frame_span NS interval_median NS interval_p95 NS latency_median NS
//   latency_p95 NS shown M late L [changed 0|1]
//
// - window: the time counted in, from the first motion to the end of the wait
//   after the last; cpu: the CPU time of the whole process PID, all its
//   threads (/proc/PID/task/*/schedstat), in that window; server: the X
//   server's (--server-pid) in the same window;
// - frames: how many frames the program's windows presented in that window.
//   The client watches every viewable top-level window whose _NET_WM_PID is
//   PID with XDamage at the "non-empty" level: the server reports a window
//   once when it goes from undrawn to drawn, and the client clears its damage
//   as soon as it reads the report, timing each report as it arrives (it
//   waits on the connection, not on a tick). One frame is one report, and
//   those that follow it within a millisecond (a frame's image requests come
//   within microseconds of each other);
// - rects: the damage rectangles the server reported in the window (each
//   drawing request's own), for the size of what was drawn;
// - drag, drag_frames: the time from the first motion to the last and the
//   frames that began in it; frame_span: the time from the first of those
//   frames to the last, so that frames per second of dragging is the number
//   of intervals over the time they cover (the frames over the motions' span
//   would count both ends: 37 frames 16.7 ms apart in 0.6 s, "61.7");
//   interval_median, interval_p95: the time between two frames in that span;
// - latency_median, latency_p95: for each motion that moved the pointer, the
//   time from when it was sent (flushed) to the first frame the server
//   reported after it, the frame that shows it or a later motion (the server
//   handles requests in order: an image that reaches it after the motion can
//   at worst have been drawn just before the program read the motion); shown:
//   how many motions were timed;
// - late: the motions sent more than half a millisecond after their deadline;
// - changed: with --preview, whether the screen's pixel there (the program's
//   preview of the colour) differed halfway through the motions from before
//   the press: one pixel read from the X server, which costs the program
//   nothing.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <memory>
#include <numbers>
#include <poll.h>
#include <string>
#include <sys/prctl.h>
#include <vector>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xproto.h>
#include <xcb/xtest.h>

namespace {

using Nanoseconds = long long;
constexpr Nanoseconds NanosecondsPerSecond = 1'000'000'000;
constexpr Nanoseconds Tick = 1'000'000;

Nanoseconds now() {
    timespec at{};
    clock_gettime(CLOCK_MONOTONIC, &at);
    return static_cast<Nanoseconds>(at.tv_sec) * NanosecondsPerSecond + at.tv_nsec;
}

// The run time of every thread of the process, in nanoseconds.
Nanoseconds processCpu(int pid) {
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    const std::unique_ptr<DIR, int (*)(DIR*)> directory(opendir(tasks.c_str()), closedir);
    Nanoseconds total = 0;
    if (!directory) {
        return total;
    }
    while (const dirent* entry = readdir(directory.get())) {
        if (entry->d_name[0] == '.') {
            continue;
        }
        std::ifstream stat(tasks + "/" + entry->d_name + "/schedstat");
        Nanoseconds run = 0;
        if (stat >> run) {
            total += run;
        }
    }
    return total;
}

struct Point {
    int x = 0;
    int y = 0;
};

// Back and forth along a line or an arc, at a fixed speed.
struct Path {
    bool arc = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0; // the line's ends
    double cx = 0, cy = 0, radius = 0;     // the arc's circle
    double angle0 = 0, angle1 = 0;         // and its ends, in radians
    double speed = 1000;                   // device pixels per second

    double length() const {
        return arc ? radius * std::abs(angle1 - angle0) : std::hypot(x1 - x0, y1 - y0);
    }
    // Where the pointer is `seconds` after the start.
    Point at(double seconds) const {
        const double span = std::max(1.0, length());
        const double travelled = std::fmod(seconds * speed, 2 * span);
        const double share = (travelled <= span ? travelled : 2 * span - travelled) / span;
        if (arc) {
            const double angle = angle0 + share * (angle1 - angle0);
            return {static_cast<int>(std::lround(cx + radius * std::cos(angle))),
                    static_cast<int>(std::lround(cy - radius * std::sin(angle)))};
        }
        return {static_cast<int>(std::lround(x0 + share * (x1 - x0))),
                static_cast<int>(std::lround(y0 + share * (y1 - y0)))};
    }
};

struct Options {
    int pid = 0;
    int serverPid = 0;
    double rate = 125;
    double seconds = 1;
    bool returnToStart = false;
    bool preview = false;
    Point previewAt;
    Path path;
};

bool parse(int argc, char** argv, Options& options) {
    constexpr double Degrees = std::numbers::pi / 180;
    bool havePath = false;
    for (int index = 1; index < argc; ++index) {
        const std::string name = argv[index];
        const auto value = [&](int offset) { return std::atof(argv[index + offset]); };
        const auto has = [&](int count) { return index + count < argc; };
        if (name == "--pid" && has(1)) {
            options.pid = std::atoi(argv[++index]);
        } else if (name == "--server-pid" && has(1)) {
            options.serverPid = std::atoi(argv[++index]);
        } else if (name == "--rate" && has(1)) {
            options.rate = value(1);
            ++index;
        } else if (name == "--seconds" && has(1)) {
            options.seconds = value(1);
            ++index;
        } else if (name == "--speed" && has(1)) {
            options.path.speed = value(1);
            ++index;
        } else if (name == "--return") {
            options.returnToStart = true;
        } else if (name == "--preview" && has(2)) {
            options.preview = true;
            options.previewAt = {std::atoi(argv[index + 1]), std::atoi(argv[index + 2])};
            index += 2;
        } else if (name == "--line" && has(4)) {
            Path& path = options.path;
            path.arc = false;
            path.x0 = value(1);
            path.y0 = value(2);
            path.x1 = value(3);
            path.y1 = value(4);
            havePath = true;
            index += 4;
        } else if (name == "--arc" && has(5)) {
            Path& path = options.path;
            path.arc = true;
            path.cx = value(1);
            path.cy = value(2);
            path.radius = value(3);
            path.angle0 = value(4) * Degrees;
            path.angle1 = value(5) * Degrees;
            havePath = true;
            index += 5;
        } else {
            return false;
        }
    }
    return havePath && options.pid > 0 && options.rate > 0 && options.seconds > 0;
}

template <class T> std::unique_ptr<T, decltype(&std::free)> owned(T* reply) {
    return {reply, &std::free};
}

// The viewable top-level windows of the process, by their _NET_WM_PID.
std::vector<xcb_window_t> windowsOf(xcb_connection_t* connection, xcb_window_t root, int pid) {
    const auto atom = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, 11, "_NET_WM_PID"), nullptr));
    const auto tree =
        owned(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
    std::vector<xcb_window_t> found;
    if (!atom || !tree) {
        return found;
    }
    const xcb_window_t* children = xcb_query_tree_children(tree.get());
    const int count = xcb_query_tree_children_length(tree.get());
    for (int index = 0; index < count; ++index) {
        const auto property = owned(xcb_get_property_reply(
            connection,
            xcb_get_property(connection, 0, children[index], atom->atom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr));
        const auto attributes = owned(xcb_get_window_attributes_reply(
            connection, xcb_get_window_attributes(connection, children[index]), nullptr));
        if (property && attributes && xcb_get_property_value_length(property.get()) == 4 &&
            *static_cast<const std::uint32_t*>(xcb_get_property_value(property.get())) ==
                static_cast<std::uint32_t>(pid) &&
            attributes->map_state == XCB_MAP_STATE_VIEWABLE) {
            found.push_back(children[index]);
        }
    }
    return found;
}

// One pixel of the screen, as the server holds it.
std::uint32_t screenPixel(xcb_connection_t* connection, xcb_window_t root, Point at) {
    const auto image = owned(xcb_get_image_reply(
        connection,
        xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, static_cast<std::int16_t>(at.x),
                      static_cast<std::int16_t>(at.y), 1, 1, ~0U),
        nullptr));
    std::uint32_t pixel = 0;
    if (image && xcb_get_image_data_length(image.get()) >= 3) {
        std::memcpy(&pixel, xcb_get_image_data(image.get()),
                    std::min<std::size_t>(sizeof pixel, xcb_get_image_data_length(image.get())));
    }
    return pixel & 0xffffffU;
}

class Drag {
public:
    Drag(xcb_connection_t* connection, xcb_window_t root, const std::vector<xcb_window_t>& windows)
        : connection_(connection), root_(root) {
        const auto* damage = xcb_get_extension_data(connection, &xcb_damage_id);
        damageEvent_ = damage != nullptr && damage->present != 0 ? damage->first_event : 0;
        // The server takes no Damage request before the version is agreed.
        (void)owned(xcb_damage_query_version_reply(
            connection, xcb_damage_query_version(connection, 1, 1), nullptr));
        for (const xcb_window_t window : windows) {
            const xcb_damage_damage_t frames = xcb_generate_id(connection);
            xcb_damage_create(connection, frames, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            frameDamage_.push_back(frames);
            const xcb_damage_damage_t rects = xcb_generate_id(connection);
            xcb_damage_create(connection, rects, window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
            rectDamage_.push_back(rects);
        }
        xcb_flush(connection);
    }
    ~Drag() {
        for (const auto damage : frameDamage_) {
            xcb_damage_destroy(connection_, damage);
        }
        for (const auto damage : rectDamage_) {
            xcb_damage_destroy(connection_, damage);
        }
        xcb_flush(connection_);
    }
    Drag(const Drag&) = delete;
    Drag& operator=(const Drag&) = delete;

    void fake(std::uint8_t type, std::uint8_t detail, Point at = {}) {
        xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, root_,
                            static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y), 0);
        xcb_flush(connection_);
    }
    // Every report that has arrived, timed as it is read: a frame begins with
    // the first report more than a millisecond after the last frame's first.
    void collect() {
        bool drew = false;
        while (auto event = owned(xcb_poll_for_event(connection_))) {
            if (damageEvent_ == 0 ||
                (event->response_type & 0x7f) != damageEvent_ + XCB_DAMAGE_NOTIFY) {
                continue;
            }
            const auto* notify = reinterpret_cast<const xcb_damage_notify_event_t*>(event.get());
            if (std::find(frameDamage_.begin(), frameDamage_.end(), notify->damage) !=
                frameDamage_.end()) {
                drew = true;
            } else {
                ++rects;
            }
        }
        if (drew) {
            const Nanoseconds at = now();
            if (frameStarts.empty() || at - frameStarts.back() > Tick) {
                frameStarts.push_back(at);
            }
            for (const auto damage : frameDamage_) {
                xcb_damage_subtract(connection_, damage, XCB_NONE, XCB_NONE);
            }
        }
        for (const auto damage : rectDamage_) {
            xcb_damage_subtract(connection_, damage, XCB_NONE, XCB_NONE);
        }
        xcb_flush(connection_);
    }
    // Reads reports as they arrive until `deadline`.
    void idleUntil(Nanoseconds deadline) {
        pollfd connection{xcb_get_file_descriptor(connection_), POLLIN, 0};
        // What xcb has already read waits in its queue, not on the socket.
        collect();
        for (Nanoseconds left = deadline - now(); left > 0; left = deadline - now()) {
            const timespec wait{static_cast<time_t>(left / NanosecondsPerSecond),
                                static_cast<long>(left % NanosecondsPerSecond)};
            if (ppoll(&connection, 1, &wait, nullptr) > 0) {
                collect();
            }
        }
    }
    void reset() {
        frameStarts.clear();
        rects = 0;
    }

    std::vector<Nanoseconds> frameStarts;
    long rects = 0;

private:
    xcb_connection_t* connection_;
    xcb_window_t root_;
    std::uint8_t damageEvent_ = 0;
    std::vector<xcb_damage_damage_t> frameDamage_;
    std::vector<xcb_damage_damage_t> rectDamage_;
};

// The value below which a share of the sorted values lies (nearest rank).
Nanoseconds percentile(std::vector<Nanoseconds> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const auto rank =
        static_cast<std::size_t>(std::ceil(share * static_cast<double>(values.size())));
    return values[std::clamp<std::size_t>(rank, 1, values.size()) - 1];
}

struct Timing {
    long dragFrames = 0;
    Nanoseconds frameSpan = 0;
    Nanoseconds intervalMedian = 0;
    Nanoseconds intervalP95 = 0;
    Nanoseconds latencyMedian = 0;
    Nanoseconds latencyP95 = 0;
    long shown = 0;
};

// Frames and their intervals from the first motion to the last; each moving
// motion's wait for the first frame after it.
Timing timingOf(const std::vector<Nanoseconds>& frames, const std::vector<Nanoseconds>& moved,
                Nanoseconds begin, Nanoseconds last) {
    Timing timing;
    std::vector<Nanoseconds> intervals;
    Nanoseconds first = -1;
    Nanoseconds previous = -1;
    for (const Nanoseconds frame : frames) {
        if (frame < begin || frame > last) {
            continue;
        }
        ++timing.dragFrames;
        if (previous >= 0) {
            intervals.push_back(frame - previous);
        } else {
            first = frame;
        }
        previous = frame;
    }
    timing.frameSpan = previous - first;
    std::vector<Nanoseconds> latencies;
    for (const Nanoseconds sent : moved) {
        const auto shown = std::upper_bound(frames.begin(), frames.end(), sent);
        if (shown != frames.end()) {
            latencies.push_back(*shown - sent);
        }
    }
    timing.intervalMedian = percentile(intervals, 0.5);
    timing.intervalP95 = percentile(intervals, 0.95);
    timing.latencyMedian = percentile(latencies, 0.5);
    timing.latencyP95 = percentile(latencies, 0.95);
    timing.shown = static_cast<long>(latencies.size());
    return timing;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --pid PID [--server-pid PID] --rate HZ --seconds S "
                     "--speed PX_PER_S [--return] [--preview X Y] "
                     "(--line X0 Y0 X1 Y1 | --arc CX CY R DEG0 DEG1)\n",
                     argv[0]);
        return 2;
    }
    // Wake-ups to the microsecond: the default slack of 50 us would blur
    // the motions' spacing at 1000 Hz and the frames' times.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()) != 0) {
        std::fprintf(stderr, "no X server\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const auto windows = windowsOf(connection.get(), root, options.pid);
    if (windows.empty()) {
        std::fprintf(stderr, "no viewable window of process %d\n", options.pid);
        return 1;
    }
    Drag drag(connection.get(), root, windows);
    const Point start = options.path.at(0);
    const std::uint32_t colourBefore =
        options.preview ? screenPixel(connection.get(), root, options.previewAt) : 0;
    std::uint32_t colourHalfway = colourBefore;
    drag.fake(XCB_MOTION_NOTIFY, 0, start);
    drag.idleUntil(now() + 50 * Tick);
    drag.fake(XCB_BUTTON_PRESS, 1);
    drag.idleUntil(now() + 200 * Tick);

    drag.reset();
    const Nanoseconds cpuBefore = processCpu(options.pid);
    const Nanoseconds serverBefore = options.serverPid > 0 ? processCpu(options.serverPid) : 0;
    const Nanoseconds begin = now();
    const auto moves = static_cast<long>(std::lround(options.seconds * options.rate));
    const double spacing = static_cast<double>(NanosecondsPerSecond) / options.rate;
    long late = 0;
    std::vector<Nanoseconds> moved; // when each motion that moved the pointer was sent
    Point previous = start;
    Nanoseconds lastSent = begin;
    for (long move = 1; move <= moves; ++move) {
        const auto offset = static_cast<Nanoseconds>(std::llround(move * spacing));
        const Nanoseconds deadline = begin + offset;
        drag.idleUntil(deadline);
        if (now() - deadline > Tick / 2) {
            ++late;
        }
        const Point at = options.path.at(static_cast<double>(offset) / NanosecondsPerSecond);
        drag.fake(XCB_MOTION_NOTIFY, 0, at);
        lastSent = now();
        if (at.x != previous.x || at.y != previous.y) {
            moved.push_back(lastSent);
        }
        previous = at;
        drag.collect();
        if (options.preview && move == moves / 2) {
            colourHalfway = screenPixel(connection.get(), root, options.previewAt);
        }
    }
    drag.idleUntil(now() + 150 * Tick);
    const Nanoseconds end = now();
    const Nanoseconds cpu = processCpu(options.pid) - cpuBefore;
    const Nanoseconds server =
        options.serverPid > 0 ? processCpu(options.serverPid) - serverBefore : 0;
    const std::vector<Nanoseconds> frames = drag.frameStarts;
    const long rects = drag.rects;

    if (options.returnToStart) {
        drag.fake(XCB_MOTION_NOTIFY, 0, start);
        drag.idleUntil(now() + 100 * Tick);
    }
    drag.fake(XCB_BUTTON_RELEASE, 1);
    drag.idleUntil(now() + 100 * Tick);
    const Timing timing = timingOf(frames, moved, begin, lastSent);
    std::printf("moves %ld window %lld cpu %lld server %lld frames %zu rects %ld drag %lld "
                "drag_frames %ld frame_span %lld interval_median %lld interval_p95 %lld "
                "latency_median %lld latency_p95 %lld shown %ld late %ld",
                moves, end - begin, cpu, server, frames.size(), rects, lastSent - begin,
                timing.dragFrames, timing.frameSpan, timing.intervalMedian, timing.intervalP95, timing.latencyMedian,
                timing.latencyP95, timing.shown, late);
    if (options.preview) {
        std::printf(" changed %d", colourHalfway != colourBefore ? 1 : 0);
    }
    std::printf("\n");
    return 0;
}
