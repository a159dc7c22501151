// The wallpaper pane as a user meets it: how long a category of 10 000 wallpaper paths takes to show,
// the worst stall of the window's event loop while the list scrolls from top to bottom, and how long
// the preview of a 6000 x 4000 JPEG takes to appear after the selection, with the worst stall of the
// event loop meanwhile. Runs in a temporary home on the offscreen platform unless another is given.
//
//   orviascape_wallpaperpane_bench [--runs N]      the measurements (median, min and max of N runs)
//   orviascape_wallpaperpane_bench --show [--root] [--row R] [--seconds S]
//                                                  a sample collection in a window, to look at; --root
//                                                  shows "All Categories", --row selects row R (3 at
//                                                  first), --seconds closes it after S

#include "cintwallpaperdialog.h"
#include "covdatabase.h"
#include "cpanehost.h"
#include "cwallpaperlistctrl.h"
#include "qsettingsbackend.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPainter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The main window as the pane sees it: the collection, the settings and the selected category.
class BenchHost final : public CPaneHost {
public:
    COVDatabase& Database() override { return database; }
    SettingsBackend& Settings() override { return settings; }
    QString GetSelectedCategory() const override { return category; }
    void PostRefreshPanes() override {}
    void SelectPane(int) override {}
    void AddDroppedFiles(const QStringList&, const QString&) override {}
    void SetWallpaper(const COVWallpaperPath&, std::function<void(bool)> done) override { done(true); }
    void RefreshWallpaper(std::function<void(bool)> done) override { done(true); }
    void OpenHelpPage(int) override {}
    PaneWebLinks WebLinks() const override { return {}; }
    void OpenWebPage(const QString&) override {}
    void SetProfileMenuEnabled(bool) override {}

    COVDatabase database;
    QSettingsBackend settings;
    QString category;
};

// Notes when a widget paints, and the longest wait between two turns of the event loop.
class Watch final : public QObject {
public:
    explicit Watch(QElapsedTimer& clock) : m_clock(clock) {
        m_ticker.setTimerType(Qt::PreciseTimer);
        m_ticker.setInterval(1);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestGap = std::max(m_longestGap, now - m_lastTick);
            m_lastTick = now;
        });
    }
    // Starts measuring the stalls afresh.
    void StartStalls() {
        m_lastTick = m_clock.nsecsElapsed();
        m_longestGap = 0;
        m_ticker.start();
    }
    double LongestStallMs() {
        m_ticker.stop();
        return m_longestGap / 1e6;
    }
    // Watches target for its next paint that satisfies ready.
    void AwaitPaint(
        QWidget* target, std::function<bool()> ready = [] { return true; }) {
        target->installEventFilter(this);
        m_target = target;
        m_ready = std::move(ready);
        m_paintedAt = -1;
    }
    bool Painted() const { return m_paintedAt >= 0; }
    qint64 PaintedAt() const { return m_paintedAt; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_target && event->type() == QEvent::Paint && m_paintedAt < 0 && m_ready()) {
            m_paintedAt = m_clock.nsecsElapsed();
            m_target->removeEventFilter(this);
        }
        return false;
    }

private:
    QElapsedTimer& m_clock;
    QTimer m_ticker;
    qint64 m_lastTick = 0;
    qint64 m_longestGap = 0;
    QWidget* m_target = nullptr;
    std::function<bool()> m_ready;
    qint64 m_paintedAt = -1;
};

// Runs the event loop until done, sleeping while nothing happens (a timer wakes it at least every 5 ms).
void RunUntil(const std::function<bool()>& done) {
    QTimer wake;
    wake.start(5);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct Figures {
    std::vector<double> values;
    void Print(const char* what, double target) {
        std::sort(values.begin(), values.end());
        std::printf("  %-44s median %7.1f ms  min %7.1f  max %7.1f   (target < %.0f ms)\n", what,
                    values[values.size() / 2], values.front(), values.back(), target);
    }
};

// A category of count paths: folders first, then image files, as a large collection holds them.
void FillCategory(COVDatabase& database, const std::string& category, int count) {
    database.AddCategory(category);
    for (int i = 0; i < count; ++i) {
        const bool folder = i < count / 20;
        char path[160];
        std::snprintf(path, sizeof path,
                      folder ? "/home/user/Pictures/Collections/Set %04d"
                             : "/home/user/Pictures/Wallpapers/Set %03d/Wallpaper %05d.jpg",
                      i / 50, i);
        database.WallpaperPaths().push_back({folder ? WPT_Folder : WPT_File, category, path});
    }
    database.SortWallpaperPaths();
}

// A photo-like picture: colour gradients with fine grain, so the JPEG is as large as a camera's.
void WritePhoto(const QString& path, int width, int height, int quality) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(40, 90, 170));
    sky.setColorAt(0.6, QColor(240, 180, 110));
    sky.setColorAt(1, QColor(60, 110, 50));
    painter.fillRect(image.rect(), sky);
    painter.end();
    QRandomGenerator random(7);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int grain = int(random.bounded(17)) - 8;
            const QRgb p = row[x];
            row[x] = qRgb(std::clamp(qRed(p) + grain, 0, 255), std::clamp(qGreen(p) + grain, 0, 255),
                          std::clamp(qBlue(p) + grain, 0, 255));
        }
    }
    image.save(path, "JPEG", quality);
}

void MeasureList(BenchHost& host, QElapsedTimer& clock, int runs) {
    FillCategory(host.database, "Ten Thousand", 10000);
    host.category = "Ten Thousand";
    Figures shown, reload, stall;
    for (int run = 0; run < runs; ++run) {
        Watch watch(clock);
        const qint64 start = clock.nsecsElapsed();
        auto pane = std::make_unique<CIntWallpaperDialog>(host);
        pane->resize(800, 600);
        watch.AwaitPaint(pane->List().viewport());
        pane->show();
        RunUntil([&] { return watch.Painted(); });
        shown.values.push_back((watch.PaintedAt() - start) / 1e6);

        QElapsedTimer reloading;
        reloading.start();
        pane->ReloadList();
        reload.values.push_back(reloading.nsecsElapsed() / 1e6);

        // One page further every 10 ms, from the top to the bottom.
        QScrollBar* bar = pane->List().verticalScrollBar();
        RunUntil([&] { return bar->maximum() > 0; });
        bar->setValue(0);
        watch.StartStalls();
        QTimer scroller;
        bool bottom = false;
        QObject::connect(&scroller, &QTimer::timeout, [&] {
            bar->setValue(bar->value() + bar->pageStep());
            bottom = bar->value() >= bar->maximum();
        });
        scroller.start(10);
        RunUntil([&] { return bottom; });

        scroller.stop();
        // The last page's paint.
        QCoreApplication::processEvents();
        stall.values.push_back(watch.LongestStallMs());
    }
    // Everything selected and deleted at once, saved included (a copy, so the collection stays whole).
    Figures removed;
    {
        const std::vector<COVWallpaperPath> kept = host.database.WallpaperPaths();
        CIntWallpaperDialog pane(host);
        pane.List().selectAll();
        QElapsedTimer deleting;
        deleting.start();
        pane.List().OnDeleteSelected();
        removed.values.push_back(deleting.nsecsElapsed() / 1e6);
        host.database.WallpaperPaths() = kept;
    }
    std::printf("10 000 wallpaper paths in one category (%d rows, %d runs)\n",
                host.database.CountPathsInCategory("Ten Thousand"), runs);
    shown.Print("pane built, shown and its list painted", 200);
    reload.Print("list reloaded (a refresh)", 200);
    stall.Print("longest event-loop stall, scrolling it all", 50);
    removed.Print("all selected and deleted, once", 1000);
}

void MeasurePreview(BenchHost& host, QElapsedTimer& clock, const QString& folder, int runs) {
    const QString photo = folder + "/photo 6000x4000.jpg";
    WritePhoto(photo, 6000, 4000, 90);
    host.database.AddCategory("Photo");
    host.database.AddWallpaperPath(WPT_File, "Photo", photo.toStdString());
    host.category = "Photo";
    std::printf("\n6000 x 4000 JPEG (%lld bytes), %d runs\n", static_cast<long long>(QFileInfo(photo).size()),
                runs);

    Figures decode;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer decoding;
        decoding.start();
        PreviewLoader::DecodePreview(photo);
        decode.values.push_back(decoding.nsecsElapsed() / 1e6);
    }

    auto pane = std::make_unique<CIntWallpaperDialog>(host);
    pane->resize(800, 600);
    pane->show();
    CWallpaperListCtrl& list = pane->List();
    auto* preview = pane->findChild<QLabel*>("preview");
    Figures appeared, stall;
    for (int run = 0; run < runs; ++run) {
        list.clearSelection();
        RunUntil([&] { return !preview->isVisible(); });
        Watch watch(clock);
        watch.AwaitPaint(preview, [&] { return !preview->pixmap().isNull(); });
        watch.StartStalls();
        const qint64 start = clock.nsecsElapsed();
        list.selectionModel()->select(list.model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        RunUntil([&] { return watch.Painted(); });
        appeared.values.push_back((watch.PaintedAt() - start) / 1e6);
        stall.values.push_back(watch.LongestStallMs());
    }
    decode.Print("decoded and fitted alone (pool thread's work)", 150);
    appeared.Print("selection to preview painted", 150);
    stall.Print("longest event-loop stall meanwhile", 50);
}

// A few folders and real pictures under folder, in two categories.
void FillSample(BenchHost& host, const QString& folder) {
    host.database.AddCategory("Landscapes");
    host.database.AddCategory("Cities");
    QDir(folder).mkpath("Pictures/Mountains");
    QDir(folder).mkpath("Pictures/Coast");
    host.database.AddWallpaperPath(WPT_Folder, "Landscapes", (folder + "/Pictures/Mountains").toStdString());
    host.database.AddWallpaperPath(WPT_Folder, "Landscapes", (folder + "/Pictures/Coast").toStdString());
    const struct {
        const char* name;
        int width, height;
    } pictures[] = {{"Alpine Lake.jpg", 1920, 1200},
                    {"Dunes at Dusk.jpg", 2560, 1440},
                    {"Fjord.png", 1600, 1200},
                    {"Glacier.jpg", 3840, 2160},
                    {"Meadow.bmp", 1024, 768}};
    for (const auto& picture : pictures) {
        const QString path = folder + "/Pictures/" + picture.name;
        WritePhoto(path, picture.width, picture.height, 90);
        host.database.AddWallpaperPath(WPT_File, "Landscapes", path.toStdString());
    }
    host.database.AddWallpaperPath(WPT_File, "Landscapes",
                                   (folder + "/Pictures/Removed Since.jpg").toStdString());
    host.database.SortWallpaperPaths();
}

int Show(BenchHost& host, const QString& folder, bool root, int row, int seconds) {
    FillSample(host, folder);
    host.category = root ? QString() : QStringLiteral("Landscapes");
    CIntWallpaperDialog pane(host);
    pane.setWindowTitle("Wallpapers");
    pane.resize(620, 480);
    pane.show();
    if (!root)
        pane.List().selectionModel()->select(pane.List().model()->index(row, 0),
                                             QItemSelectionModel::ClearAndSelect);
    if (seconds > 0)
        QTimer::singleShot(seconds * 1000, &pane, &QWidget::close);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    bool show = false, root = false;
    int runs = 5, seconds = 0, row = 3;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg = argv[i];
        if (arg == "--show")
            show = true;
        else if (arg == "--root")
            root = true;
        else if (arg == "--row" && i + 1 < argc)
            row = atoi(argv[++i]);
        else if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, atoi(argv[++i]));
        else if (arg == "--seconds" && i + 1 < argc)
            seconds = atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: %s [--runs N] | --show [--root] [--row R] [--seconds S]\n", argv[0]);
            return 2;
        }
    }
    // Everything the pane touches goes to a temporary home, never the user's own.
    QTemporaryDir home(QDir::tempPath() + "/orviascape-pane-bench-XXXXXX");
    for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        qputenv(variable, QFile::encodeName(home.path() + "/" + variable));
    if (!show && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchHost host;
    host.database.Initialize();
    host.database.LoadCollection();
    if (show)
        return Show(host, home.path(), root, row, seconds);

    QElapsedTimer clock;
    clock.start();
    std::printf("platform %s, %d CPUs\n\n", qPrintable(QGuiApplication::platformName()),
                QThread::idealThreadCount());
    MeasureList(host, clock, runs);
    MeasurePreview(host, clock, home.path(), runs);
    return 0;
}
