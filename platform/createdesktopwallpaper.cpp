#include "createdesktopwallpaper.h"

#include "commandwallpaper.h"
#include "filewallpaper.h"
#include "gsettingswallpaper.h"
#include "kdewallpaper.h"
#include "settingstable.h"
#include "swaywallpaper.h"
#include "unavailablewallpaper.h"
#include "x11wallpaper.h"
#include "xfcewallpaper.h"

#include <QString>

#include <cstdlib>
#include <utility>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string Lower(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

struct DesktopName {
    const char* entry; // as XDG_CURRENT_DESKTOP spells it, in lower case
    const char* backend;
};

// Desktops built on GNOME's settings share its backend.
const DesktopName kDesktops[] = {
    {"gnome", "gnome"},
    {"gnome-classic", "gnome"},
    {"gnome-flashback", "gnome"},
    {"ubuntu", "gnome"},
    {"budgie", "gnome"},
    {"unity", "gnome"},
    {"x-cinnamon", "cinnamon"},
    {"cinnamon", "cinnamon"},
    {"mate", "mate"},
    {"kde", "kde"},
    {"xfce", "xfce"},
    {"sway", "sway"},
    {"lxqt", "lxqt"},
};

const char* const kBackends[] = {"gnome", "cinnamon", "mate", "kde",     "xfce",
                                 "sway",  "lxqt",     "x11",  "command", "file"};

bool KnownBackend(const std::string& name) {
    for (const char* backend : kBackends) {
        if (name == backend)
            return true;
    }
    return false;
}

std::string BackendList() {
    std::string list;
    for (const char* backend : kBackends)
        list += (list.empty() ? "" : ", ") + std::string(backend);
    return list;
}

} // namespace

DesktopSession DesktopSession::FromEnvironment(SettingsBackend& settings) {
    DesktopSession session;
    session.currentDesktop = Environment("XDG_CURRENT_DESKTOP");
    session.wayland = !Environment("WAYLAND_DISPLAY").empty();
    session.sway = !Environment("SWAYSOCK").empty();
    session.x11 = !Environment("DISPLAY").empty();
    session.envBackend = Environment("ORVIASCAPE_DESKTOP");
    session.settingBackend = Read(settings, kDesktopBackend);
    session.commandConfigured = !Read(settings, kDesktopCommand).empty();
    return session;
}

std::string ChooseDesktopBackend(const DesktopSession& session, std::string* reason) {
    const std::pair<std::string, const char*> overrides[] = {
        {Lower(session.envBackend), "the environment variable ORVIASCAPE_DESKTOP"},
        {Lower(session.settingBackend), "the setting Backend of section Desktop"},
    };
    for (const auto& [name, source] : overrides) {
        if (name.empty() || name == "auto")
            continue;
        if (KnownBackend(name))
            return name;
        *reason = "unknown desktop backend \"" + name + "\" in " + source + "; known: auto, " + BackendList();
        return "";
    }

    const QStringList entries =
        QString::fromStdString(Lower(session.currentDesktop)).split(':', Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        for (const DesktopName& desktop : kDesktops) {
            if (entry == QLatin1String(desktop.entry))
                return desktop.backend;
        }
    }

    if (session.sway)
        return "sway";
    if (session.wayland) {
        if (session.commandConfigured)
            return "command";
        *reason = "no backend for the Wayland desktop \"" + session.currentDesktop +
                  "\"; set the setting Command of section Desktop to a command with %f for the bitmap";
        return "";
    }
    if (session.x11)
        return "x11";
    *reason = "no desktop recognised: XDG_CURRENT_DESKTOP is \"" + session.currentDesktop +
              "\" and neither WAYLAND_DISPLAY nor DISPLAY is set";
    return "";
}

std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper(SettingsBackend& settings) {
    std::string reason;
    const std::string name = ChooseDesktopBackend(DesktopSession::FromEnvironment(settings), &reason);
    if (name == "gnome")
        return GSettingsWallpaper::Gnome();
    if (name == "cinnamon")
        return GSettingsWallpaper::Cinnamon();
    if (name == "mate")
        return GSettingsWallpaper::Mate();
    if (name == "kde")
        return std::make_unique<KdeWallpaper>();
    if (name == "xfce")
        return std::make_unique<XfceWallpaper>();
    if (name == "sway")
        return std::make_unique<SwayWallpaper>();
    if (name == "lxqt")
        return CommandWallpaper::Lxqt();
    if (name == "x11")
        return std::make_unique<X11Wallpaper>();
    if (name == "command")
        return CommandWallpaper::FromTemplates(QString::fromStdString(Read(settings, kDesktopCommand)),
                                               QString::fromStdString(Read(settings, kDesktopRemoveCommand)));
    if (name == "file")
        return std::make_unique<FileWallpaper>();
    return std::make_unique<UnavailableWallpaper>(reason);
}
