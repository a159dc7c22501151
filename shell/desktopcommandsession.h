#pragma once

#include "commandlinechangehost.h"
#include "covdatabase.h"
#include "desktopwallpaper.h"
#include "qsettingsbackend.h"
#include "randomsource.h"
#include "systemclock.h"
#include "wallpaperchanger.h"
#include "wallpaperinstaller.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

// The help of a command that opens a session, in the user's language: head (untranslated, as marked
// for the catalogue), the help lines of the --size and --monitors options that Open reads, then tail.
std::string ScreenCommandHelp(const char* head, const char* tail);

// Everything a command that puts a wallpaper on the desktop needs, set up as the program does at
// start-up: the stored profile's collection, the settings, the desktop backend and the changer with
// the last wallpaper restored.
class DesktopCommandSession {
public:
    // Opens the session for one monitor of sizeOption ("WxH"), or the monitors of monitorsOption
    // ("WxH+X+Y,..."); both empty: the desktop's monitors. Returns nothing when opened, else the
    // command's exit code, with the reason told on err: wrong usage for a malformed size or layout
    // or both given, failure when no screen can be found or the stored profile cannot be loaded.
    std::optional<int> Open(const char* command, const std::string& sizeOption,
                            const std::string& monitorsOption, std::ostream& err);

    COVDatabase& database() { return m_database; }
    WallpaperChanger& changer() { return *m_changer; }
    WallpaperInstaller& installer() { return *m_installer; }

private:
    COVDatabase m_database;
    QSettingsBackend m_settings;
    SystemClock m_clock;
    RandomSource m_random;
    std::unique_ptr<DesktopWallpaper> m_desktop;
    std::unique_ptr<WallpaperInstaller> m_installer;
    std::unique_ptr<CommandLineChangeHost> m_host;
    std::unique_ptr<WallpaperChanger> m_changer;
};
