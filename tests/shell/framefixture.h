#pragma once

// What the main window's tests share: a recording desktop and one fresh world a test, with a real
// collection in a temporary home, an in-memory settings backend and a clock the test sets.

#include "cmainframe.h"
#include "covdatabase.h"
#include "desktopwallpaper.h"
#include "localmoment.h"
#include "manualclock.h"
#include "memorysettingsbackend.h"
#include "randomsource.h"
#include "scopedtimezone.h"
#include "tempdir.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QThread>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

// Remembers what the desktop was told, and can be slowed down to keep a change running.
class RecordingDesktop final : public DesktopWallpaper {
public:
    bool apply(const std::string& bitmapPath) override {
        while (hold)
            QThread::msleep(5);
        if (refuse) {
            ++refused;
            return false;
        }
        applied.push_back(bitmapPath);
        return true;
    }
    bool remove() override {
        ++removed;
        return true;
    }
    std::string lastError() const override { return refuse ? "The test desktop refuses wallpapers." : ""; }
    std::string name() const override { return "recording"; }

    std::atomic<bool> hold = false;
    // Refuses every wallpaper, as a desktop that is not up yet does.
    std::atomic<bool> refuse = false;
    std::atomic<int> refused = 0;
    std::vector<std::string> applied;
    int removed = 0;
};

// A moment of December 2026, local time.
inline std::time_t At(int day, int hour, int minute) {
    return LocalMoment(2026, 12, day, hour, minute);
}

inline QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

inline QAction* FindAction(QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// One fresh world a test: home, collection with one picture, settings, clock, frame.
struct FrameWorld {
    explicit FrameWorld(bool tray = true, const char* pluginFolder = TEST_PLUGINS) {
        qputenv("ORVIASCAPE_TEST_PLUGIN_LOG", QFile::encodeName(pluginLog));
        picture = QString::fromStdString((home.home() / "sea.png").string());
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::blue);
        image.save(picture);
        database.Initialize();
        database.LoadCollection();
        database.AddWallpaperPath(WPT_File, "Default", picture.toStdString());
        database.SaveAll();
        clock.set(At(13, 10, 0));
        frame = std::make_unique<CMainFrame>(FrameServices{database,
                                                           settings,
                                                           clock,
                                                           random,
                                                           desktop,
                                                           {pluginFolder},
                                                           tray,
                                                           [this](int& width, int& height) {
                                                               width = screenWidth;
                                                               height = screenHeight;
                                                               return true;
                                                           }});
    }
    ~FrameWorld() { qunsetenv("ORVIASCAPE_TEST_PLUGIN_LOG"); }

    void WaitForWork() {
        QVERIFY(QTest::qWaitFor([this] { return !frame->IsChangeRunning(); }, 20000));
    }

    ScopedTimeZone zone{"UTC0"};
    IsolatedHome home;
    QString pluginLog = QString::fromStdString((home.home() / "plugin.log").string());
    QString picture;
    COVDatabase database;
    MemorySettingsBackend settings;
    ManualClock clock;
    RandomSource random;
    RecordingDesktop desktop;
    int screenWidth = 320;
    int screenHeight = 200;
    std::unique_ptr<CMainFrame> frame;
};
