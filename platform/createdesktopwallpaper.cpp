#include "createdesktopwallpaper.h"

#include "commandwallpaper.h"
#include "filewallpaper.h"
#include "gsettingswallpaper.h"
#include "kdewallpaper.h"
#include "programtranslations.h"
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
    session.x11 = !Environment("DISPLAY").empty();
    session.envBackend = Environment("ORVIASCAPE_DESKTOP");
    session.settingBackend = Read(settings, kDesktopBackend);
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
    for (const auto& [name, unknown] : overrides) {
        if (name.empty() || name == "auto")
            continue;
        if (KnownBackend(name))
            return name;
        *reason = Utf8(DesktopBackendText::tr(unknown).arg(QString::fromStdString(name), BackendList()));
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
        *reason = Utf8(DesktopBackendText::tr("no backend for the Wayland desktop \"%1\"; set the setting "
                                              "Command of section Desktop to a command with %f for the "
                                              "bitmap")
                           .arg(QString::fromStdString(session.currentDesktop)));
        return "";
    }
    if (session.x11)
        return "x11";
    *reason = Utf8(DesktopBackendText::tr("no desktop recognised: XDG_CURRENT_DESKTOP is \"%1\" and neither "
                                          "WAYLAND_DISPLAY nor DISPLAY is set")
                       .arg(QString::fromStdString(session.currentDesktop)));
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
