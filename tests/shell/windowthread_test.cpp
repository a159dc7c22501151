// The window's thread never walks a picture folder, reads a picture's headers or the shuffle deck:
// a change, a refresh, a monitor plugged in and a profile switch are each driven with a watch on the
// window's thread, on two screens (one of them portrait) with a wallpaper of its own on each, in
// shuffle order with the shape preference, so that every kind of slow work is reached somewhere.

#include "blockingiowatch.h"
#include "framefixture.h"
#include "resourceids.h"
#include "settingstable.h"
#include "shuffledeck.h"

#include <QGuiApplication>
#include <QScreen>

#include <filesystem>
#include <memory>
#include <thread>

namespace {

enum class Path { Change, Refresh, MonitorPluggedIn, ProfileSwitch };

// A folder record of a few landscape and portrait pictures, walked at every change.
void AddPictureFolder(FrameWorld& world) {
    const std::filesystem::path folder = world.home.home() / "library" / "trip";
    std::filesystem::create_directories(folder);
    for (int i = 0; i < 4; ++i) {
        QImage image(i % 2 ? 30 : 60, i % 2 ? 60 : 30, QImage::Format_RGB32);
        image.fill(Qt::green);
        image.save(QString::fromStdString((folder / ("p" + std::to_string(i) + ".png")).string()));
    }
    world.database.AddWallpaperPath(WPT_Folder, "Default", (world.home.home() / "library").string());
    world.database.SaveAll();
}

} // namespace

class WindowThreadTest : public QObject {
    Q_OBJECT

private slots:
    void theWatchSeesTheWindowsThread();
    void noPathTakesTheWindowsThreadToTheDisk_data();
    void noPathTakesTheWindowsThreadToTheDisk();
};

void WindowThreadTest::theWatchSeesTheWindowsThread() {
    QStringList reached;
    WatchBlockingIo(std::this_thread::get_id(), [&](const char* what) { reached << what; });
    ReadShuffleDeck("/nonexistent/ShuffleDeck.txt");
    std::thread([] { ReadShuffleDeck("/nonexistent/ShuffleDeck.txt"); }).join();
    StopWatchingBlockingIo();
    ReadShuffleDeck("/nonexistent/ShuffleDeck.txt");
    QCOMPARE(reached, QStringList{"shuffle deck"});
}

void WindowThreadTest::noPathTakesTheWindowsThreadToTheDisk_data() {
    QTest::addColumn<Path>("path");
    QTest::newRow("change") << Path::Change;
    QTest::newRow("refresh") << Path::Refresh;
    QTest::newRow("monitor plugged in") << Path::MonitorPluggedIn;
    QTest::newRow("profile switch") << Path::ProfileSwitch;
}

void WindowThreadTest::noPathTakesTheWindowsThreadToTheDisk() {
    QFETCH(Path, path);
    QCOMPARE(QGuiApplication::screens().size(), 2);
    FrameWorld world;
    AddPictureFolder(world);
    world.database.CopyProfile("Default", "Work");
    world.database.EnumerateProfiles();
    Write(world.settings, kWallpaperSequence, 4);
    Write(world.settings, kMatchOrientation, 1);
    Write(world.settings, kMonitorMode, 1);
    Write(world.settings, kUpdateWallpaperScreenResolutionChanged, 1);
    // Qt's two screens instead of the fixture's one.
    world.frame = std::make_unique<CMainFrame>(FrameServices{
        world.database, world.settings, world.clock, world.random, world.desktop, {TEST_PLUGINS}, true, {}});
    world.frame->SetUpFrame();
    world.WaitForWork();
    world.frame->RunCommand(CommandId::ChangeDesktopWallpaper);
    world.WaitForWork();
    ChangerState& state = world.database.Changer();
    QCOMPARE(state.Screen.monitors.size(), size_t(2));
    const size_t shown = world.desktop.applied.size();

    QStringList reached;
    WatchBlockingIo(std::this_thread::get_id(), [&](const char* what) { reached << what; });
    switch (path) {
    case Path::Change:
        world.frame->RunCommand(CommandId::ChangeDesktopWallpaper);
        break;
    case Path::Refresh:
        // The second monitor has no wallpaper of its own yet: the refresh picks one.
        state.MonitorWallpapers.clear();
        world.frame->RefreshWallpaper();
        break;
    case Path::MonitorPluggedIn:
        state.Screen = ScreenLayout::Single(320, 200);
        state.Screen.monitors.front().name = "Left";
        state.MonitorWallpapers.clear();
        world.frame->OnScreenChanged();
        break;
    case Path::ProfileSwitch: {
        auto loaded = std::make_shared<bool>(false);
        world.frame->SwitchToProfile("Work", [loaded](bool switched) { *loaded = switched; });
        QVERIFY(QTest::qWaitFor([loaded] { return *loaded; }, 20000));
        break;
    }
    }
    world.WaitForWork();
    StopWatchingBlockingIo();
    QVERIFY2(reached.isEmpty(), qPrintable(reached.join(", ")));
    QCOMPARE(world.desktop.applied.size(), shown + 1);
    QVERIFY(!state.MonitorWallpapers.empty());
}

QTEST_MAIN(WindowThreadTest)
#include "windowthread_test.moc"
