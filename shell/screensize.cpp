#include "screensize.h"

#include <QGuiApplication>
#include <QScreen>

#include <X11/Xlib.h>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

bool ParseSide(const std::string& text, int& side) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, side);
    return ec == std::errc() && ptr == end && side >= 1 && side <= 65535;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Whether the session's display server answers; Qt ends the process when it cannot connect, so
// this is asked before Qt is.
bool DisplayReachable() {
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
    const size_t x = text.find_first_of("xX");
    return x != std::string::npos && ParseSide(text.substr(0, x), width) &&
           ParseSide(text.substr(x + 1), height);
}

bool ReadPrimaryScreenSize(int& width, int& height, std::string& error) {
    if (!DisplayReachable()) {
        error = "no display can be reached (neither WAYLAND_DISPLAY nor DISPLAY answers)";
        return false;
    }
    std::unique_ptr<QGuiApplication> application;
    if (!QGuiApplication::instance()) {
        static int argc = 1;
        static char name[] = "orviascape";
        static char* argv[] = {name, nullptr};
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        error = "the display has no screen";
        return false;
    }
    const QSize size = screen->geometry().size() * screen->devicePixelRatio();
    width = size.width();
    height = size.height();
    return width > 0 && height > 0;
}
