#include "commandlinechangehost.h"

#include "randomsource.h"
#include "wallpaperinstaller.h"

int CommandLineChangeHost::DrawSelectionNumber() {
    return m_random.next();
}

bool CommandLineChangeHost::ReadScreenSize(int& width, int& height) {
    width = m_width;
    height = m_height;
    return true;
}

bool CommandLineChangeHost::InstallWallpaper(const std::string& source, const WallpaperSettings& settings,
                                             int width, int height) {
    return m_installer.InstallWallpaper(source, settings, width, height);
}
