/*
 * Reads screen sizes and monitor layouts written on the command line, and gathers the real layout
 * from Qt. The parsers build on digit readers that must use up their whole text. LayoutOfScreens
 * turns Qt's screens into device-pixel rectangles in a fixed order. ReadDesktopLayout first checks
 * that a display answers, then creates a temporary application object when none exists.
 */
#include "screensize.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

// from_chars must use up the whole text and the value must lie in 1..65535, so "0", "12px" and
// "+5" all fail.
bool ParseSide(const std::string& text, int& side) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, side);
    return ec == std::errc() && ptr == end && side >= 1 && side <= 65535;
}

// The digits of an offset from the origin, 0 to 65535; its sign is read apart.
bool ParseOffset(const std::string& text, int& offset) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, offset);
    return ec == std::errc() && ptr == end && offset >= 0 && offset <= 65535;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether the session's display server answers; Qt ends the process when it cannot connect, so
// this is asked before Qt is.
bool DisplayReachable() {
    // A Wayland socket name is taken relative to XDG_RUNTIME_DIR unless it is absolute; if the
    // socket exists, the display counts as reachable, and otherwise X11 is tried.
    if (const std::string wayland = Environment("WAYLAND_DISPLAY"); !wayland.empty()) {
        const std::filesystem::path socket =
            wayland.starts_with('/') ? std::filesystem::path(wayland)
                                     : std::filesystem::path(Environment("XDG_RUNTIME_DIR")) / wayland;
        std::error_code ignored;
        if (std::filesystem::exists(socket, ignored))
            return true;
    }
    if (Environment("DISPLAY").empty())
        return false;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

} // namespace

bool ParseScreenSize(const std::string& text, int& width, int& height) {
    // The text splits at the first x or X: "1920x1080" gives 1920 and 1080, while "x1080" fails on
    // its empty width.
    const size_t x = text.find_first_of("xX");
    return x != std::string::npos && ParseSide(text.substr(0, x), width) &&
           ParseSide(text.substr(x + 1), height);
}

bool ParseMonitorLayout(const std::string& text, ScreenLayout& layout) {
    layout.monitors.clear();
    size_t start = 0;
    do {
        // A part ends at the next comma or at the end of the text; after the last part, start
        // becomes size()+1 and the loop stops. A trailing comma, or an empty text, leaves an empty
        // part that fails.
        const size_t comma = std::min(text.find(',', start), text.size());
        const std::string monitor = text.substr(start, comma - start);
        const size_t signX = monitor.find_first_of("+-");
        // The second sign is searched after the first: "1280x1024-1280+0" gives signX 9 and signY
        // 14, the size "1280x1024", x "1280" and y "0".
        const size_t signY = signX == std::string::npos ? signX : monitor.find_first_of("+-", signX + 1);
        Monitor parsed{std::to_string(layout.monitors.size() + 1), {}};
        ScreenRect& rect = parsed.rect;
        if (signY == std::string::npos ||
            !ParseScreenSize(monitor.substr(0, signX), rect.width, rect.height) ||
            !ParseOffset(monitor.substr(signX + 1, signY - signX - 1), rect.x) ||
            !ParseOffset(monitor.substr(signY + 1), rect.y))
            return false;
        // The offsets were read without their sign; the sign found earlier negates them, which
        // gives x -1280 in that example.
        rect.x = monitor[signX] == '-' ? -rect.x : rect.x;
        rect.y = monitor[signY] == '-' ? -rect.y : rect.y;
        layout.monitors.push_back(std::move(parsed));
        start = comma + 1;
    } while (start <= text.size());
    return true;
}

ScreenLayout LayoutOfScreens() {
    ScreenLayout layout;
    const QScreen* primary = QGuiApplication::primaryScreen();
    QList<QScreen*> screens = QGuiApplication::screens();
    // The primary screen comes first, then screens by left edge and, at equal left edges, by top
    // edge; a stable sort keeps Qt's order for screens at the same place.
    std::stable_sort(screens.begin(), screens.end(), [primary](const QScreen* a, const QScreen* b) {
        if ((a == primary) != (b == primary))
            return a == primary;
        const QPoint pa = a->geometry().topLeft(), pb = b->geometry().topLeft();
        return pa.x() != pb.x() ? pa.x() < pb.x() : pa.y() < pb.y();
    });
    for (const QScreen* screen : screens) {
        // Qt gives a screen's geometry in device-independent pixels; the wallpaper is drawn in
        // device pixels.
        const qreal ratio = screen->devicePixelRatio();
        const QRect geometry = screen->geometry();
        // At ratio 1.5, a 1280x720 screen becomes 1920x1080 device pixels; a screen of zero width
        // or height is left out.
        const ScreenRect rect{qRound(geometry.x() * ratio), qRound(geometry.y() * ratio),
                              qRound(geometry.width() * ratio), qRound(geometry.height() * ratio)};
        if (rect.width > 0 && rect.height > 0)
            layout.monitors.push_back({screen->name().toStdString(), rect});
    }
    return layout;
}

bool ReadDesktopLayout(ScreenLayout& layout, std::string& error) {
    if (!DisplayReachable()) {
        error = QT_TRANSLATE_NOOP("CommandLineText",
                                  "no display can be reached (neither WAYLAND_DISPLAY nor DISPLAY answers)");
        return false;
    }
    // An application object made here is destroyed when the function returns; the static argc and
    // argv stay valid for its whole life.
    std::unique_ptr<QGuiApplication> application;
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "orviascape";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    layout = LayoutOfScreens();
    if (layout.monitors.empty()) {
        error = QT_TRANSLATE_NOOP("CommandLineText", "the display has no screen");
        return false;
    }
    return true;
}
