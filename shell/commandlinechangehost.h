#pragma once

#include "changehost.h"

class RandomSource;
class WallpaperInstaller;

// The changer's outside world for one command-line run: no timer, a fixed screen size, the random
// source drawn directly, and the real desktop through the installer.
class CommandLineChangeHost final : public ChangeHost {
public:
    CommandLineChangeHost(RandomSource& random, WallpaperInstaller& installer, int width, int height)
        : m_random(random), m_installer(installer), m_width(width), m_height(height) {}

    int DrawSelectionNumber() override;
    void StopRotationTimer() override {}
    void StartRotationTimer() override {}
    bool ReadScreenSize(int& width, int& height) override;
    bool InstallWallpaper(const std::string& source, const WallpaperSettings& settings, int width,
                          int height) override;

private:
    RandomSource& m_random;
    WallpaperInstaller& m_installer;
    int m_width;
    int m_height;
};
