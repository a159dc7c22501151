#pragma once

#include "changehost.h"

#include <utility>

class RandomSource;
class WallpaperInstaller;

// The changer's outside world for one command-line run: no timer, a fixed screen layout, the random
// source drawn directly, and the real desktop through the installer.
class CommandLineChangeHost final : public ChangeHost {
public:
    CommandLineChangeHost(RandomSource& random, WallpaperInstaller& installer, ScreenLayout layout)
        : m_random(random), m_installer(installer), m_layout(std::move(layout)) {}

    int DrawSelectionNumber() override;
    void StopRotationTimer() override {}
    void StartRotationTimer() override {}
    bool ReadScreenLayout(ScreenLayout& layout) override;
    bool InstallWallpaper(const std::vector<MonitorPicture>& pictures, const ScreenLayout& layout) override;

private:
    RandomSource& m_random;
    WallpaperInstaller& m_installer;
    ScreenLayout m_layout;
};
