/*
 * Reads the environment and the Desktop settings into a DesktopSession, turns it into a backend
 * name in ChooseDesktopBackend, and builds that backend in CreateBackend. An empty name falls
 * through to an UnavailableWallpaper carrying the reason. CreateDesktopWallpaper then asks
 * CreateLockScreen for a lock-screen backend of the same name and, when there is one, hands both
 * to a LockScreenWallpaper.
 */
#include "createdesktopwallpaper.h"

#include "commandwallpaper.h"
#include "filewallpaper.h"
#include "gsettingswallpaper.h"
#include "hyprlandwallpaper.h"
#include "kdewallpaper.h"
#include "lockscreenwallpaper.h"
#include "programtranslations.h"
#include "settingstable.h"
#include "swaywallpaper.h"
#include "unavailablewallpaper.h"
#include "wlrootswallpaper.h"
#include "x11wallpaper.h"
#include "xfcewallpaper.h"

#include <QStandardPaths>
#include <QString>

#include <cstdlib>
#include <utility>

namespace {

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable and an empty one both give "", and every caller treats "" as no value.
    return value ? value : "";
}

std::string Lower(const std::string& text) {
    // Lower-cases through QString, so letters beyond ASCII are folded too.
    return QString::fromStdString(text).toLower().toStdString();
}

// One row of the table that maps an XDG_CURRENT_DESKTOP entry to a backend name; several entries
// may share a backend.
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
    {"hyprland", "hyprland"},
    {"river", "wlroots"},
    {"labwc", "wlroots"},
    {"wayfire", "wlroots"},
    {"niri", "wlroots"},
    {"lxqt", "lxqt"},
};

// The names an override may give, listed in this order in the unknown-backend message;
// CreateBackend has a branch for each of them.
const char* const kBackends[] = {"gnome",    "cinnamon", "mate", "kde", "xfce",    "sway",
                                 "hyprland", "wlroots",  "lxqt", "x11", "command", "file"};

bool KnownBackend(const std::string& name) {
    for (const char* backend : kBackends) {
        if (name == backend)
            return true;
    }
    return false;
}

// Gives "gnome, cinnamon, ..., file", which follows "known: auto, " in the messages.
QString BackendList() {
    QStringList list;
    for (const char* backend : kBackends)
        list << QLatin1String(backend);
    return list.join(QStringLiteral(", "));
}

} // namespace

DesktopSession DesktopSession::FromEnvironment(SettingsBackend& settings) {
    DesktopSession session;
    session.currentDesktop = Environment("XDG_CURRENT_DESKTOP");
    session.wayland = !Environment("WAYLAND_DISPLAY").empty();
    session.sway = !Environment("SWAYSOCK").empty();
    session.hyprland = !Environment("HYPRLAND_INSTANCE_SIGNATURE").empty();
    session.x11 = !Environment("DISPLAY").empty();
    session.envBackend = Environment("ORVIASCAPE_DESKTOP");
    session.settingBackend = Read(settings, kDesktopBackend);
    // Only whether the Command setting is empty matters here, for the Wayland fallback below.
    session.commandConfigured = !Read(settings, kDesktopCommand).empty();
    return session;
}

std::string ChooseDesktopBackend(const DesktopSession& session, std::string* reason) {
    // Each with the reason given when it names no backend we know.
    const std::pair<std::string, const char*> overrides[] = {
        {Lower(session.envBackend),
         QT_TRANSLATE_NOOP("DesktopBackendText",
                           "unknown desktop backend \"%1\" in the environment variable ORVIASCAPE_DESKTOP; "
                           "known: auto, %2")},
        {Lower(session.settingBackend),
         QT_TRANSLATE_NOOP("DesktopBackendText",
                           "unknown desktop backend \"%1\" in the setting Backend of section Desktop; "
                           "known: auto, %2")},
    };
    // The environment variable is looked at before the setting. An unknown name ends the choice
    // with an empty result and does not fall through, so a mistyped ORVIASCAPE_DESKTOP hides a
    // valid setting.
    for (const auto& [name, unknown] : overrides) {
        if (name.empty() || name == "auto")
            continue;
        if (KnownBackend(name))
            return name;
        *reason = Utf8(DesktopBackendText::tr(unknown).arg(QString::fromStdString(name), BackendList()));
        return "";
    }

    // Example: "ubuntu:GNOME" gives the entries "ubuntu" and "gnome"; "ubuntu" is tried first and
    // maps to "gnome". The order of the entries wins over the order of the table.
    const QStringList entries =
        QString::fromStdString(Lower(session.currentDesktop)).split(':', Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        for (const DesktopName& desktop : kDesktops) {
            if (entry == QLatin1String(desktop.entry))
                return desktop.backend;
        }
    }

    // Hyprland and sway are checked before the general Wayland test, which would otherwise take
    // them whenever WAYLAND_DISPLAY is set.
    if (session.hyprland)
        return "hyprland";
    if (session.sway)
        return "sway";
    // On other compositors, the user's command is chosen only when one is configured; otherwise it
    // is the layer-shell way.
    if (session.wayland)
        return session.commandConfigured ? "command" : "wlroots";
    // X11 comes last, so a Wayland session that also sets DISPLAY takes the Wayland branch.
    if (session.x11)
        return "x11";
    *reason = Utf8(DesktopBackendText::tr("no desktop recognised: XDG_CURRENT_DESKTOP is \"%1\" and neither "
                                          "WAYLAND_DISPLAY nor DISPLAY is set")
                       .arg(QString::fromStdString(session.currentDesktop)));
    return "";
}

namespace {

// An empty name matches no branch and reaches the UnavailableWallpaper at the end, which reports
// reason on every call.
std::unique_ptr<DesktopWallpaper> CreateBackend(const std::string& name, const std::string& reason,
                                                SettingsBackend& settings) {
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
    if (name == "sway") {
        // swaybg does what "output bg" does without the pause sway takes at each change.
        if (!QStandardPaths::findExecutable(QStringLiteral("swaybg")).isEmpty())
            return std::make_unique<WlrootsWallpaper>("sway", true);
        return std::make_unique<SwayWallpaper>();
    }
    if (name == "hyprland")
        return std::make_unique<HyprlandWallpaper>();
    if (name == "wlroots")
        return std::make_unique<WlrootsWallpaper>();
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

} // namespace

std::unique_ptr<DesktopWallpaper> CreateDesktopWallpaper(SettingsBackend& settings) {
    std::string reason;
    const std::string name = ChooseDesktopBackend(DesktopSession::FromEnvironment(settings), &reason);
    // Never null, since CreateBackend ends with UnavailableWallpaper.
    std::unique_ptr<DesktopWallpaper> desktop = CreateBackend(name, reason, settings);
    QString unavailable;
    // The lock-screen wrapper is used only for the names CreateLockScreen returns a backend for;
    // otherwise the desktop backend is returned alone.
    if (std::unique_ptr<DesktopWallpaper> lockScreen = CreateLockScreen(name, &unavailable))
        return std::make_unique<LockScreenWallpaper>(std::move(desktop), std::move(lockScreen), settings);
    return desktop;
}
