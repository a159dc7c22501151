// The window's event loop while the wallpaper machinery works on a photo library of 100 000 small
// JPEGs in 200 folders (one folder record): the longest stall of the loop during a change (random
// order, then shuffle with the shape preference), a refresh with a monitor that has no wallpaper of
// its own yet, a monitor plugged in and a profile switch, on two offscreen screens (one portrait)
// with a wallpaper of its own on each. Beside each, the whole piece of work, start to end; first the
// floor: the longest stall of the same loop over a second in which nothing is asked of it. Each line
// also names the receiver of the longest single event of its runs, where a stall comes from.
//
//   orviascape_windowstall_bench [--runs N] [--library DIR]
//
// The library is made once in DIR (by default a folder of the system's temporary folder named after
// the user) and reused by later runs; the program's settings and data go to a temporary home.

#include "cmainframe.h"
#include "covdatabase.h"
#include "desktopwallpaper.h"
#include "qsettingsbackend.h"
#include "quietdesktop.h"
#include "randomsource.h"
#include "settingstable.h"
#include "systemclock.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFolders = 200;
constexpr int kPicturesPerFolder = 500;

// 100 000 distinct landscape JPEGs of 160 x 100 (a counter in a comment makes each file its own),
// made once: a folder that holds its last picture is taken as complete.
bool MakeLibrary(const QString& root) {
    const QString last = QStringLiteral("%1/album %2/photo %3.jpg")
                             .arg(root)
                             .arg(kFolders - 1, 3, 10, QChar('0'))
                             .arg(kFolders * kPicturesPerFolder - 1, 6, 10, QChar('0'));
    if (QFile::exists(last))
        return true;
    std::printf("making the library of %d pictures in %s ...\n", kFolders * kPicturesPerFolder,
                qPrintable(root));
    std::fflush(stdout);
    QImage image(160, 100, QImage::Format_RGB32);
    image.fill(QColor(70, 120, 190));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    for (int folder = 0, n = 0; folder < kFolders; ++folder) {
        const QString dir = QStringLiteral("%1/album %2").arg(root).arg(folder, 3, 10, QChar('0'));
        if (!QDir().mkpath(dir))
            return false;
        for (int i = 0; i < kPicturesPerFolder; ++i, ++n) {
            QFile file(QStringLiteral("%1/photo %2.jpg").arg(dir).arg(n, 6, 10, QChar('0')));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            // The start-of-image marker, a comment with the counter, then the picture's own segments.
            const QByteArray comment = QByteArray::number(n);
            const char length[2] = {char(0), char(comment.size() + 2)};
            file.write(jpeg.left(2));
            file.write("\xFF\xFE", 2);
            file.write(length, 2);
            file.write(comment);
            file.write(jpeg.mid(2));
        }
    }
    return true;
}

// Notes the longest handling of one event and whom it was for.
class TimedApplication final : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override {
        QElapsedTimer timer;
        timer.start();
        const char* receiverClass = receiver->metaObject()->className();
        const bool handled = QApplication::notify(receiver, event);
        if (const double ms = timer.nsecsElapsed() / 1e6; ms > longestMs) {
            longestMs = ms;
            longestReceiver = receiverClass;
        }
        return handled;
    }
    void Reset() {
        longestMs = 0;
        longestReceiver = "-";
    }

    double longestMs = 0;
    const char* longestReceiver = "-";
};

// The longest wait between two turns of the event loop while it runs.
class StallWatch final {
public:
    StallWatch() {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_clock.start();
        m_last = m_clock.nsecsElapsed();
        m_ticker.start();
    }
    double LongestMs() const { return std::max(m_longest, m_clock.nsecsElapsed() - m_last) / 1e6; }
    double ElapsedMs() const { return m_clock.nsecsElapsed() / 1e6; }

private:
    QElapsedTimer m_clock;
    QTimer m_ticker;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

// Runs the event loop until done, woken at least every millisecond.
void RunUntil(const std::function<bool()>& done) {
    QTimer wake;
    wake.start(1);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct Figures {
    std::vector<double> stall, work;
    double longestEventMs = 0;
    const char* longestReceiver = "-";
    void Note(const TimedApplication& app) {
        if (app.longestMs > longestEventMs) {
            longestEventMs = app.longestMs;
            longestReceiver = app.longestReceiver;
        }
    }
    void Print(const char* what) {
        std::sort(stall.begin(), stall.end());
        std::sort(work.begin(), work.end());
        std::printf("  %-40s stall median %6.1f ms  max %6.1f (target < 50)  work median %7.1f ms  "
                    "longest event %6.1f ms (%s)\n",
                    what, stall[stall.size() / 2], stall.back(), work[work.size() / 2], longestEventMs,
                    longestReceiver);
    }
};

enum class Step { ChangeRandom, ChangeShuffle, Refresh, MonitorPluggedIn, ProfileSwitch };

} // namespace

int main(int argc, char** argv) {
    int runs = 5;
    QString library = QDir::tempPath() + QStringLiteral("/orviascape-bench-library-%1").arg(getuid());
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, atoi(argv[++i]));
        else if (arg == "--library" && i + 1 < argc)
            library = QFile::decodeName(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--library DIR]\n", argv[0]);
            return 2;
        }
    }
    if (!MakeLibrary(library)) {
        std::fprintf(stderr, "cannot make the library in %s\n", qPrintable(library));
        return 1;
    }
    QTemporaryDir home(QDir::tempPath() + "/orviascape-stall-bench-XXXXXX");
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path() + "/" + variable));
    // Two screens side by side, the second one portrait.
    const QString screens = home.path() + "/screens.json";
    {
        QFile file(screens);
        file.open(QIODevice::WriteOnly);
        file.write(R"({"screens": [
            {"name": "Left", "x": 0, "y": 0, "width": 1920, "height": 1080, "logicalDpi": 96, "dpr": 1},
            {"name": "Right", "x": 1920, "y": 0, "width": 1080, "height": 1920, "logicalDpi": 96, "dpr": 1}]})");
    }
    qputenv("QT_QPA_PLATFORM", QFile::encodeName("offscreen:configfile=" + screens));
    TimedApplication app(argc, argv);

    COVDatabase database;
    QSettingsBackend settings;
    SystemClock clock;
    RandomSource random;
    QuietDesktop desktop;
    database.Initialize();
    database.LoadCollection();
    database.AddWallpaperPath(WPT_Folder, "Default", library.toStdString());
    database.SaveAll();
    database.CopyProfile("Default", "Second");
    database.EnumerateProfiles();
    Write(settings, kMonitorMode, 1);
    Write(settings, kMatchOrientation, 1);
    Write(settings, kUpdateWallpaperScreenResolutionChanged, 1);
    Write(settings, kChangeWallpaperOnStartup, 0);
    CMainFrame frame(FrameServices{database, settings, clock, random, desktop, {}, true, {}});
    frame.SetUpFrame();
    RunUntil([&] { return !frame.IsChangeRunning(); });

    std::printf("platform %s, %d CPUs, %d pictures in %d folders, %d runs\n\n",
                qPrintable(QGuiApplication::platformName()), QThread::idealThreadCount(),
                kFolders * kPicturesPerFolder, kFolders, runs);
    {
        Figures floor;
        for (int run = 0; run < runs; ++run) {
            app.Reset();
            StallWatch watch;
            RunUntil([&] { return watch.ElapsedMs() >= 1000; });
            floor.Note(app);
            floor.stall.push_back(watch.LongestMs());
            floor.work.push_back(watch.ElapsedMs());
        }
        floor.Print("floor: nothing asked, for a second");
    }
    const std::pair<Step, const char*> steps[] = {{Step::ChangeRandom, "change, random order"},
                                                  {Step::ChangeShuffle, "change, shuffle, shape preference"},
                                                  {Step::Refresh, "refresh, a monitor without its wallpaper"},
                                                  {Step::MonitorPluggedIn, "monitor plugged in"},
                                                  {Step::ProfileSwitch, "profile switch (shuffle)"}};
    for (const auto& [step, what] : steps) {
        Figures figures;
        for (int run = 0; run < runs; ++run) {
            Write(settings, kWallpaperSequence, step == Step::ChangeRandom ? 1 : 4);
            ChangerState& state = database.Changer();
            app.Reset();
            StallWatch watch;
            switch (step) {
            case Step::ChangeRandom:
            case Step::ChangeShuffle:
                frame.ChangeDesktopWallpaper();
                break;
            case Step::Refresh:
                state.MonitorWallpapers.clear();
                frame.RefreshWallpaper();
                break;
            case Step::MonitorPluggedIn:
                state.Screen = ScreenLayout::Single(1920, 1080);
                state.Screen.monitors.front().name = "Left";
                state.MonitorWallpapers.clear();
                frame.OnScreenChanged();
                break;
            case Step::ProfileSwitch:
                frame.SwitchToProfile(database.GetCurrentProfile() == "Second" ? "Default" : "Second");
                break;
            }
            const bool started = frame.IsChangeRunning();
            RunUntil([&] { return !frame.IsChangeRunning(); });
            // A turn of the loop after the end, so that the completion's own stall is counted.
            QCoreApplication::processEvents();
            figures.stall.push_back(watch.LongestMs());
            figures.work.push_back(watch.ElapsedMs());
            figures.Note(app);
            if (!started)
                std::printf("  (%s: no work was started)\n", what);
        }
        figures.Print(what);
    }
    return 0;
}
