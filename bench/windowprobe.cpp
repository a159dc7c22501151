// Starts a program and reports, in milliseconds from just before its exec, when its top-level window
// of a given title was taken in by the window manager, mapped, and first drawn into.
//
// Usage: orviascape_windowprobe RESULT_FILE TITLE PROGRAM [ARGS...]
//
// The process that runs this becomes PROGRAM (same process id), so a shell's `$!` and `wait` work on
// the program itself. A watcher process, connected to the X display before the exec, timestamps the
// X events as they arrive:
//   managed  the window first appears in the root window's _NET_CLIENT_LIST (only a window the window
//            manager takes in counts, not, say, a tray icon of the same title)
//   mapped   MapNotify of the client window itself (after the window manager has reparented it)
//   painted  the first DAMAGE report on the client window, i.e. the first drawing into it (the server
//            draws nothing there itself for a window without background, as Qt makes them)
// When all three are seen (or after 30 s) it writes one line "managed mapped painted" (ms, -1 for
// not seen) to RESULT_FILE through a rename, so a reader never sees a partial line, and ends.

#include <xcb/xcb.h>
#include <xcb/xcbext.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <map>
#include <memory>
#include <poll.h>
#include <set>
#include <string>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTimeoutMs = 30000;

double NowMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// --- The DAMAGE extension, spoken directly (no libxcb-damage needed) ---

xcb_extension_t damageExtension = {"DAMAGE", 0};

struct DamageQueryVersionRequest {
    uint8_t majorOpcode;
    uint8_t minorOpcode;
    uint16_t length;
    uint32_t clientMajor;
    uint32_t clientMinor;
};

struct DamageCreateRequest {
    uint8_t majorOpcode;
    uint8_t minorOpcode;
    uint16_t length;
    uint32_t damage;
    uint32_t drawable;
    uint8_t level;
    uint8_t pad[3];
};

struct DamageNotifyEvent {
    uint8_t responseType;
    uint8_t level;
    uint16_t sequence;
    uint32_t drawable;
    uint32_t damage;
    uint32_t timestamp;
};

constexpr uint8_t kDamageQueryVersion = 0;
constexpr uint8_t kDamageCreate = 1;
constexpr uint8_t kDamageReportNonEmpty = 3; // one report until the damage is subtracted: the first drawing

template <typename Request> unsigned SendDamageRequest(xcb_connection_t* c, Request& request, uint8_t opcode,
                                                      bool hasReply) {
    iovec parts[3] = {};
    parts[2].iov_base = &request;
    parts[2].iov_len = sizeof request;
    const xcb_protocol_request_t protocol = {1, &damageExtension, opcode, static_cast<uint8_t>(hasReply ? 0 : 1)};
    return xcb_send_request(c, hasReply ? XCB_REQUEST_CHECKED : 0, parts + 2, &protocol);
}

// The server answers DAMAGE requests only after the client has told its version.
bool StartDamage(xcb_connection_t* c) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &damageExtension);
    if (!extension || !extension->present)
        return false;
    DamageQueryVersionRequest request{0, 0, 0, 1, 1};
    const unsigned sequence = SendDamageRequest(c, request, kDamageQueryVersion, true);
    xcb_generic_error_t* error = nullptr;
    void* reply = xcb_wait_for_reply(c, sequence, &error);
    std::free(error);
    std::free(reply);
    return reply != nullptr;
}

void WatchDamage(xcb_connection_t* c, xcb_window_t window) {
    DamageCreateRequest request{0, 0, 0, xcb_generate_id(c), window, kDamageReportNonEmpty, {}};
    SendDamageRequest(c, request, kDamageCreate, false);
}

// --- The watcher ---

struct Watcher {
    xcb_connection_t* c = nullptr;
    xcb_window_t root = 0;
    std::string title;
    xcb_atom_t clientList = 0, netWmName = 0, utf8 = 0;
    bool damage = false;
    uint8_t damageEvent = 0;

    double start = 0;
    double managed = -1, mapped = -1, painted = -1;
    xcb_window_t target = 0;                   // the titled window the window manager took in
    std::set<xcb_window_t> known;              // top-level windows created since the start
    std::map<xcb_window_t, double> firstMapped, firstDrawn;

    std::string Property(xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
        Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr),
            &std::free);
        if (!reply || reply->type == XCB_ATOM_NONE)
            return {};
        return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                           static_cast<size_t>(xcb_get_property_value_length(reply.get())));
    }

    bool HasTitle(xcb_window_t window) {
        std::string name = Property(window, netWmName, utf8);
        if (name.empty())
            name = Property(window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY);
        return name == title;
    }

    void OnCreated(xcb_window_t window, double at) {
        known.insert(window);
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
        if (damage)
            WatchDamage(c, window);
        xcb_flush(c);
        // Should the window have been mapped before the selection took, it is seen here.
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
        if (attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED)
            OnMapped(window, at);
    }

    // Every window's first map and first drawing are kept: the program maps other windows with the
    // same title (its tray icon, embedded by the tray, is one), so which one counts is known only once
    // the window manager lists it, which may be before or after its map.
    void OnMapped(xcb_window_t window, double at) {
        if (!known.count(window))
            return;
        firstMapped.emplace(window, at);
        if (window == target && mapped < 0)
            mapped = at - start;
    }

    void OnDrawn(xcb_window_t window, double at) {
        firstDrawn.emplace(window, at);
        if (window == target && painted < 0)
            painted = at - start;
    }

    void OnClientList(double at) {
        if (target)
            return;
        Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, root, clientList, XCB_ATOM_WINDOW, 0, 4096), nullptr),
            &std::free);
        if (!reply || reply->format != 32)
            return;
        const auto* windows = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
        const int count = xcb_get_property_value_length(reply.get()) / 4;
        for (int i = 0; i < count; ++i)
            if (known.count(windows[i]) && HasTitle(windows[i])) {
                target = windows[i];
                managed = at - start;
                if (auto m = firstMapped.find(target); m != firstMapped.end())
                    mapped = m->second - start;
                if (auto d = firstDrawn.find(target); d != firstDrawn.end())
                    painted = d->second - start;
                return;
            }
    }

    bool Done() const { return managed >= 0 && mapped >= 0 && (painted >= 0 || !damage); }

    void Run() {
        const double deadline = start + kTimeoutMs;
        const int fd = xcb_get_file_descriptor(c);
        while (!Done()) {
            xcb_generic_event_t* event = xcb_poll_for_event(c);
            if (!event) {
                if (xcb_connection_has_error(c))
                    return;
                const double left = deadline - NowMs();
                if (left <= 0)
                    return;
                pollfd p{fd, POLLIN, 0};
                poll(&p, 1, static_cast<int>(left) + 1);
                continue;
            }
            const double at = NowMs();
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_CREATE_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
                if (e->parent == root)
                    OnCreated(e->window, at);
            } else if (type == XCB_MAP_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
                if (e->event == e->window) // the window's own notice, wherever the window manager put it
                    OnMapped(e->window, at);
            } else if (type == XCB_PROPERTY_NOTIFY) {
                const auto* e = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (e->window == root && e->atom == clientList)
                    OnClientList(at);
            } else if (damage && type == damageEvent) {
                OnDrawn(reinterpret_cast<DamageNotifyEvent*>(event)->drawable, at);
            }
            std::free(event);
        }
    }
};

bool ReadAll(int fd, void* data, size_t size) {
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, bytes, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

void WriteResult(const std::string& path, const std::string& line) {
    const std::string temporary = path + ".part";
    if (FILE* f = std::fopen(temporary.c_str(), "w")) {
        std::fputs(line.c_str(), f);
        std::fclose(f);
        std::rename(temporary.c_str(), path.c_str());
    }
}

// Runs in the watcher process: connects, reports readiness, takes the start time, watches.
int Watch(const std::string& resultPath, const std::string& title, int readyFd, int startFd) {
    Watcher w;
    w.title = title;
    w.c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(w.c)) {
        std::fprintf(stderr, "windowprobe: cannot open the X display\n");
        return 1;
    }
    w.root = xcb_setup_roots_iterator(xcb_get_setup(w.c)).data->root;
    w.clientList = Atom(w.c, "_NET_CLIENT_LIST");
    w.netWmName = Atom(w.c, "_NET_WM_NAME");
    w.utf8 = Atom(w.c, "UTF8_STRING");
    w.damage = StartDamage(w.c);
    if (w.damage)
        w.damageEvent = xcb_get_extension_data(w.c, &damageExtension)->first_event;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(w.c, w.root, XCB_CW_EVENT_MASK, &mask);
    Reply<xcb_get_input_focus_reply_t> sync(xcb_get_input_focus_reply(w.c, xcb_get_input_focus(w.c), nullptr),
                                            &std::free);
    const char ready = 1;
    if (write(readyFd, &ready, 1) != 1)
        return 1;
    close(readyFd);
    if (!ReadAll(startFd, &w.start, sizeof w.start))
        return 1; // the exec never came
    close(startFd);
    w.Run();
    char line[128];
    std::snprintf(line, sizeof line, "%.1f %.1f %.1f\n", w.managed, w.mapped, w.painted);
    WriteResult(resultPath, line);
    xcb_disconnect(w.c);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s RESULT_FILE TITLE PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    int ready[2], start[2];
    if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(start, O_CLOEXEC) != 0) {
        std::perror("windowprobe: pipe");
        return 1;
    }
    // The watcher is a grandchild, so the program never finds a child it did not make.
    const pid_t child = fork();
    if (child < 0) {
        std::perror("windowprobe: fork");
        return 1;
    }
    if (child == 0) {
        if (fork() != 0)
            _exit(0);
        close(ready[0]);
        close(start[1]);
        _exit(Watch(argv[1], argv[2], ready[1], start[0]));
    }
    waitpid(child, nullptr, 0);
    close(ready[1]);
    close(start[0]);
    char byte = 0;
    if (!ReadAll(ready[0], &byte, 1)) {
        std::fprintf(stderr, "windowprobe: the watcher did not start\n");
        return 1;
    }
    close(ready[0]);
    const double now = NowMs();
    if (write(start[1], &now, sizeof now) != static_cast<ssize_t>(sizeof now))
        return 1;
    close(start[1]);
    execvp(argv[3], argv + 3);
    std::perror("windowprobe: exec");
    return 127;
}
