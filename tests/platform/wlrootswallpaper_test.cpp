#include "wlrootswallpaper.h"

#include "childprocess.h"
#include "swaybgprocess.h"
#include "tempdir.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The Wayland side of a wlroots session without a GPU: a real sway on the headless backend with two
// outputs, HEADLESS-1 (320 x 240) and HEADLESS-2 (200 x 150) beside it, with background, when given,
// as the background of its configuration. sway refuses to run as root: then it runs as nobody, in a
// runtime folder of that user's. WAYLAND_DISPLAY points at its socket.
class HeadlessSway {
public:
    explicit HeadlessSway(const std::string& background = "") {
        const bool root = geteuid() == 0;
        // Reachable, not writable, by the user sway runs as.
        fs::permissions(m_dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
        const fs::path run = m_dir / "run";
        fs::create_directory(run);
        WriteFileBytes(run / "config", "xwayland disable\n"
                                       "output HEADLESS-1 resolution 320x240 position 0 0\n"
                                       "output HEADLESS-2 resolution 200x150 position 320 0\n" +
                                           (background.empty() ? "" : "output * bg " + background + "\n"));
        if (root &&
            (chown(run.c_str(), 65534, 65534) != 0 || chown((run / "config").c_str(), 65534, 65534) != 0))
            throw std::runtime_error("cannot hand the runtime folder to nobody");
        fs::permissions(run, fs::perms::owner_all);
        std::vector<std::string> argv;
        if (root)
            argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        argv.insert(argv.end(), {"env", "-u", "WAYLAND_DISPLAY", "-u", "XDG_CURRENT_DESKTOP", "-u", "DISPLAY",
                                 "XDG_RUNTIME_DIR=" + run.string(), "HOME=" + run.string(),
                                 "WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1",
                                 "WLR_HEADLESS_OUTPUTS=2", "sway", "-c", (run / "config").string()});
        m_sway = std::make_unique<ChildProcess>(argv);
        for (int i = 0; i < 400 && !fs::exists(run / "wayland-1.lock"); ++i)
            QThread::msleep(25);
        // The socket comes after its lock; the outputs are ready a little later.
        QThread::msleep(300);
        if (!fs::exists(run / "wayland-1"))
            throw std::runtime_error("sway did not start");
        setenv("WAYLAND_DISPLAY", (run / "wayland-1").c_str(), 1);
        for (const auto& entry : fs::directory_iterator(run)) {
            if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0)
                m_socket = entry.path();
        }
    }

    // The runtime folder, owned by the user sway runs as, and sway's IPC socket in it.
    fs::path run() const { return m_dir / "run"; }
    const fs::path& socket() const { return m_socket; }

    // The colour at the centre of an output, read back with grim.
    QColor centre(const char* output) const {
        const QString shot = QString::fromStdString((m_dir / "shot.png").string());
        QFile::remove(shot);
        QProcess grim;
        grim.start(QStringLiteral("grim"), {QStringLiteral("-o"), QString::fromLatin1(output), shot});
        grim.waitForFinished();
        const QImage image(shot);
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    }

private:
    TempDir m_dir;
    std::unique_ptr<ChildProcess> m_sway;
    fs::path m_socket;
};

bool Gone(qint64 pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    return !(stat >> pidText >> name >> state) || state == "Z";
}

std::string Bitmap(const fs::path& path, int width, int height, Qt::GlobalColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    fs::create_directories(path.parent_path());
    image.save(QString::fromStdString(path.string()), "BMP");
    return path.string();
}

bool Missing(const char* program) {
    return QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty();
}

class WlrootsWallpaperTest : public testing::Test {
protected:
    void SetUp() override {
        unsetenv("XDG_CURRENT_DESKTOP");
        for (const char* program : {"sway", "swaybg", "grim"}) {
            if (Missing(program))
                GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";
        }
        sway = std::make_unique<HeadlessSway>();
    }

    IsolatedHome home;
    std::unique_ptr<HeadlessSway> sway;
};

TEST_F(WlrootsWallpaperTest, OneSwaybgShowsTheBitmapsAndTheNextEndsItOnceItHasDrawn) {
    const std::string red = Bitmap(home.dataHome() / "backgrounds/Orviascape.bmp", 320, 240, Qt::red);
    WlrootsWallpaper desktop;
    ASSERT_TRUE(desktop.apply(red)) << desktop.lastError();
    const qint64 first = SwaybgProcess::Running();
    ASSERT_NE(first, 0);
    EXPECT_EQ(sway->centre("HEADLESS-1"), QColor(Qt::red));
    EXPECT_EQ(sway->centre("HEADLESS-2"), QColor(Qt::red));

    // Each monitor its own bitmap, through one new swaybg; the first one is gone.
    const fs::path folder = home.dataHome() / "backgrounds";
    const LayoutBitmaps bitmaps{
        red,
        {0, 0, 520, 240},
        {{"HEADLESS-1", {0, 0, 320, 240}, Bitmap(folder / "Orviascape-HEADLESS-1.bmp", 320, 240, Qt::blue)},
         {"HEADLESS-2",
          {320, 0, 200, 150},
          Bitmap(folder / "Orviascape-HEADLESS-2.bmp", 200, 150, Qt::green)}}};
    ASSERT_TRUE(desktop.applyLayout(bitmaps)) << desktop.lastError();
    const qint64 second = SwaybgProcess::Running();
    EXPECT_NE(second, first);
    EXPECT_TRUE(Gone(first));
    EXPECT_EQ(sway->centre("HEADLESS-1"), QColor(Qt::blue));
    EXPECT_EQ(sway->centre("HEADLESS-2"), QColor(Qt::green));

    // Another process of the program (a command-line change) finds it and replaces it the same way.
    Bitmap(red, 320, 240, Qt::yellow);
    ASSERT_TRUE(WlrootsWallpaper().apply(red));
    EXPECT_TRUE(Gone(second));
    EXPECT_EQ(sway->centre("HEADLESS-2"), QColor(Qt::yellow));

    // Removed: no swaybg of ours, none of the pictures.
    const qint64 third = SwaybgProcess::Running();
    ASSERT_TRUE(desktop.remove()) << desktop.lastError();
    EXPECT_EQ(SwaybgProcess::Running(), 0);
    EXPECT_TRUE(Gone(third));
    EXPECT_NE(sway->centre("HEADLESS-1"), QColor(Qt::yellow));
}

TEST_F(WlrootsWallpaperTest, APictureSwaybgCannotShowIsReportedAndThePreviousOneStays) {
    const std::string red = Bitmap(home.dataHome() / "backgrounds/Orviascape.bmp", 320, 240, Qt::red);
    WlrootsWallpaper desktop;
    ASSERT_TRUE(desktop.apply(red)) << desktop.lastError();
    const qint64 shown = SwaybgProcess::Running();
    const std::string notAPicture = (home.home() / "not-a-picture.bmp").string();
    WriteFileBytes(notAPicture, "text");
    EXPECT_FALSE(desktop.apply(notAPicture));
    EXPECT_NE(
        desktop.lastError().find("Desktop backend \"wlroots\": swaybg cannot show the wallpaper: Failed to "
                                 "load"),
        std::string::npos)
        << desktop.lastError();
    EXPECT_EQ(SwaybgProcess::Running(), shown);
    EXPECT_EQ(sway->centre("HEADLESS-1"), QColor(Qt::red));
}

// The real program's "apply", run as the user sway runs as, in a sway session whose configuration
// shows a background of its own: sway's own swaybg, stacked above ours, goes once ours has drawn,
// and ours outlives the command.
TEST(SwayWallpaper, TheProgramsSwaybgTakesOverFromSwaysOwnAndOutlivesTheCommand) {
    for (const char* program : {"sway", "swaybg", "grim"}) {
        if (Missing(program))
            GTEST_SKIP() << program << " is not installed (scripts/install-deps.sh installs it)";
    }
    HeadlessSway sway("#00ff00 solid_color");
    ASSERT_EQ(sway.centre("HEADLESS-1"), QColor(Qt::green));
    const fs::path picture = sway.run() / "sea.bmp";
    Bitmap(picture, 320, 240, Qt::blue);
    const bool root = geteuid() == 0;
    if (root && chown(picture.c_str(), 65534, 65534) != 0)
        FAIL() << "cannot hand the picture to nobody";

    QProcess apply;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "ORVIASCAPE_DESKTOP", "DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    const QString run = QString::fromStdString(sway.run().string());
    environment.insert(QStringLiteral("HOME"), run);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
    environment.insert(QStringLiteral("SWAYSOCK"), QString::fromStdString(sway.socket().string()));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    apply.setProcessEnvironment(environment);
    QStringList command{QStringLiteral(ORVIASCAPE_PROGRAM), QStringLiteral("apply"),
                        QString::fromStdString(picture.string()), QStringLiteral("--size"),
                        QStringLiteral("320x240")};
    if (root)
        command = QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                              QStringLiteral("--clear-groups")} +
                  command;
    apply.start(root ? QStringLiteral("setpriv") : command.takeFirst(), command);
    ASSERT_TRUE(apply.waitForFinished(30000));
    ASSERT_EQ(apply.exitCode(), 0) << apply.readAllStandardError().toStdString();

    EXPECT_EQ(sway.centre("HEADLESS-1"), QColor(Qt::blue));
    EXPECT_EQ(sway.centre("HEADLESS-2"), QColor(Qt::blue));
    const std::string record = ReadFileBytes(sway.run() / "orviascape/swaybg-wayland-1.pid");
    const qint64 ours = std::stoll(record);
    EXPECT_FALSE(Gone(ours)) << record;
    // No other swaybg of the session is left.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream comm(entry.path() / "comm");
        std::string name;
        if (!(comm >> name) || name != "swaybg" || entry.path().filename() == std::to_string(ours))
            continue;
        std::ifstream environ(entry.path() / "environ");
        const std::string variables{std::istreambuf_iterator<char>(environ),
                                    std::istreambuf_iterator<char>()};
        EXPECT_EQ(variables.find("SWAYSOCK=" + sway.socket().string()), std::string::npos)
            << "swaybg " << entry.path().filename() << " of this sway still runs";
    }
}

TEST(WlrootsWallpaper, AMissingSwaybgNamesThePackageToInstall) {
    IsolatedHome home;
    TempDir emptyBin;
    setenv("PATH", emptyBin.str().c_str(), 1);
    WlrootsWallpaper desktop;
    EXPECT_FALSE(desktop.apply("/nowhere/Orviascape.bmp"));
    EXPECT_EQ(desktop.lastError(),
              "Desktop backend \"wlroots\": swaybg is not installed; install the package swaybg");
    EXPECT_TRUE(desktop.remove());
}

} // namespace
