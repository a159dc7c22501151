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
#include <vector>

// How a command that puts a wallpaper on the desktop is called: its word, its help before and after
// the lines of the --size and --monitors options (untranslated, as marked for the catalogue), and
// the name of its one operand, nullptr for none.
struct ScreenCommand {
    const char* name;
    const char* helpHead;
    const char* helpTail;
    const char* operand = nullptr;
};

// Everything a command that puts a wallpaper on the desktop needs, set up as the program does at
// start-up: the stored profile's collection, the settings, the desktop backend and the changer with
// the last wallpaper restored.
class DesktopCommandSession {
public:
    // Reads the command's arguments (its operand, if it has one, into operand) and opens the session
    // for one monitor of the --size option ("WxH"), or the monitors of --monitors ("WxH+X+Y,...");
    // neither given: the desktop's monitors. Returns nothing when opened, else the command's exit
    // code: help printed, or the reason told on err (wrong usage for an unknown argument, a
    // malformed size or layout or both given; failure when no screen can be found or the stored
    // profile cannot be loaded).
    std::optional<int> Open(const ScreenCommand& command, const std::vector<std::string>& args,
                            std::string& operand, std::ostream& out, std::ostream& err);

    // Changes the wallpaper as "Change Desktop Wallpaper" does and reports it: the path shown on out
    // (ReportShownWallpaper), or why there was none on err, named by command. Returns the exit status.
    int ChangeAndReport(const char* command, std::ostream& out, std::ostream& err);

    // Prints the path of the wallpaper now shown, escaped, to out. When the settings that remember
    // it could not be written, says so on err, naming the command, and returns failure.
    int ReportShownWallpaper(std::ostream& out, std::ostream& err);

    COVDatabase& database() { return m_database; }
    WallpaperChanger& changer() { return *m_changer; }
    WallpaperInstaller& installer() { return *m_installer; }

private:
    std::optional<int> open(const char* command, const std::string& sizeOption,
                            const std::string& monitorsOption, std::ostream& err);

    const char* m_command = "";
    COVDatabase m_database;
    QSettingsBackend m_settings;
    SystemClock m_clock;
    RandomSource m_random;
    std::unique_ptr<DesktopWallpaper> m_desktop;
    std::unique_ptr<WallpaperInstaller> m_installer;
    std::unique_ptr<CommandLineChangeHost> m_host;
    std::unique_ptr<WallpaperChanger> m_changer;
};
