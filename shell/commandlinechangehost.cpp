/*
 * Answers the changer from the constructor's parts: selection numbers straight from the random
 * source, the stored layout copied out each call, installs handed to the installer.
 */
#include "commandlinechangehost.h"

#include "randomsource.h"
#include "wallpaperinstaller.h"

int CommandLineChangeHost::DrawSelectionNumber() {
    return m_random.next();
}

bool CommandLineChangeHost::ReadScreenLayout(ScreenLayout& layout) {
    layout = m_layout;
    return true;
}

bool CommandLineChangeHost::InstallWallpaper(const std::vector<MonitorPicture>& pictures,
                                             const ScreenLayout& layout) {
    return m_installer.InstallWallpaper(pictures, layout);
}
