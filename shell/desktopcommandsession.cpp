#include "desktopcommandsession.h"

#include "commandline.h"
#include "createdesktopwallpaper.h"
#include "profileswitch.h"
#include "screensize.h"

#include <ctime>
#include <ostream>

std::optional<int> DesktopCommandSession::Open(const char* command, const std::string& sizeOption,
                                               std::ostream& err) {
    int width = 0;
    int height = 0;
    std::string error;
    if (!sizeOption.empty() && !ParseScreenSize(sizeOption, width, height)) {
        err << "orviascape " << command << ": --size wants WxH with each side from 1 to 65535, not '"
            << sizeOption << "'. Try 'orviascape " << command << " --help'.\n";
        return ExitUsage;
    }
    if (sizeOption.empty() && !ReadPrimaryScreenSize(width, height, error)) {
        err << "orviascape " << command << ": " << error << "; give the screen size with --size WxH.\n";
        return ExitFailed;
    }
    const ProfileSwitch opened = OpenStoredProfile(m_database, m_settings);
    if (!opened.loaded) {
        ReportProfileNotLoaded(command, opened, m_database, err);
        return ExitFailed;
    }
    m_random.seed(static_cast<uint32_t>(std::time(nullptr)));
    m_desktop = CreateDesktopWallpaper(m_settings);
    m_installer = std::make_unique<WallpaperInstaller>(*m_desktop, m_random);
    m_host = std::make_unique<CommandLineChangeHost>(m_random, *m_installer, width, height);
    m_changer = std::make_unique<WallpaperChanger>(m_database, m_settings, m_clock, *m_host);
    m_changer->InitChanger();
    return std::nullopt;
}
