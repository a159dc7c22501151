#include "wallpaperinstaller.h"

#include "xdgbasefolders.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

WallpaperInstaller::WallpaperInstaller(DesktopWallpaper& desktop, RandomSource& random,
                                       std::string bitmapPath, ComposeFunction compose)
    : m_desktop(desktop), m_random(random), m_bitmapPath(std::move(bitmapPath)),
      m_compose(std::move(compose)) {}

std::string WallpaperInstaller::DefaultBitmapPath() {
    return JoinPath(GetXdgDataHome(), "backgrounds/Orviascape.bmp");
}

bool WallpaperInstaller::InstallWallpaper(const std::string& source, const WallpaperSettings& settings,
                                          int width, int height) {
    m_lastError.clear();
    std::error_code ignored;
    fs::create_directories(fs::path(m_bitmapPath).parent_path(), ignored);

    std::string why;
    const bool composed = m_compose(source, m_bitmapPath, settings, width, height, m_random, &why);
    const bool shown = m_desktop.apply(m_bitmapPath);

    if (!composed)
        m_lastError = "Cannot compose " + source + " into " + m_bitmapPath +
                      (why.empty() ? "" : " (" + why + ")") + "; the desktop keeps the previous picture.";
    if (!shown)
        m_lastError += (m_lastError.empty() ? "" : " ") + m_desktop.lastError();
    return composed && shown;
}

bool WallpaperInstaller::RemoveWallpaper() {
    const bool removed = m_desktop.remove();
    m_lastError = removed ? std::string() : m_desktop.lastError();
    return removed;
}
