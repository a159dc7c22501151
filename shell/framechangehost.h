#pragma once

#include "changehost.h"

#include <functional>

class QObject;
class RandomSource;
class WallpaperInstaller;

// The changer's outside world in the running application. The random draw of the selection is made
// on the main thread (a blocking queued call when asked from the change thread); the timer calls
// come on the main thread; the installation runs on whichever thread asks.
class FrameChangeHost final : public ChangeHost {
public:
    // mainThreadObject lives on the main thread and has an invokable "int DrawRandomNumber()" that
    // draws from the same random source.
    FrameChangeHost(QObject* mainThreadObject, RandomSource& random, WallpaperInstaller& installer,
                    std::function<void(bool)> setRotationTimer);

    // Replaces Qt's screens with one monitor of the size the reader gives.
    void SetScreenReader(std::function<bool(int& width, int& height)> reader) {
        m_readScreen = std::move(reader);
    }

    int DrawSelectionNumber() override;
    void StopRotationTimer() override { m_setRotationTimer(false); }
    void StartRotationTimer() override { m_setRotationTimer(true); }
    // Qt's screens in device pixels, unless another reader was set.
    bool ReadScreenLayout(ScreenLayout& layout) override;
    bool InstallWallpaper(const std::vector<MonitorPicture>& pictures, const ScreenLayout& layout) override;

private:
    QObject* m_mainThreadObject;
    RandomSource& m_random;
    WallpaperInstaller& m_installer;
    std::function<void(bool)> m_setRotationTimer;
    std::function<bool(int& width, int& height)> m_readScreen;
};
