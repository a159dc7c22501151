/*
 * Runs WlrootsWallpaper against a HeadlessSway with two outputs. The test reads back the colour at
 * each output's centre and asks SwaybgProcess::Running for the pid of the program's swaybg, 0 when
 * none runs. Tests are skipped when sway, swaybg or grim is missing. The cases are: one swaybg at
 * a time, each replaced only after the next one has drawn; a failed picture leaving the previous
 * swaybg in place; the real program, run as sway's user, taking over from sway's own background;
 * and the error text when swaybg is absent.
 */
#include "wlrootswallpaper.h"

#include "childprocess.h"
#include "headlesssway.h"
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

// Reads the third field of /proc/PID/stat, which is the process state. A process counts as gone
// when the file cannot be read, or when it is a zombie that has ended but not yet been reaped.
bool Gone(qint64 pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    return !(stat >> pidText >> name >> state) || state == "Z";
}

// Writes a single-colour BMP, making its folder first, and returns the path so it can go straight
// to apply.
std::string Bitmap(const fs::path& path, int width, int height, Qt::GlobalColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    fs::create_directories(path.parent_path());
    image.save(QString::fromStdString(path.string()), "BMP");
    return path.string();
}

// findExecutable searches the folders in PATH.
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
        // Sway starts only after all the checks pass, so a skipped test never starts it;
        // GTEST_SKIP returns from SetUp.
        sway = std::make_unique<HeadlessSway>();
    }

    // Declared first, so it is built before sway and destroyed after it.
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
    // The whole-desktop bitmap, then the span of both outputs, then each output's own rectangle
    // and bitmap. The span is 520 wide because HEADLESS-2 starts at x 320 and is 200 wide, and 240
    // high because that is the taller output.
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
    // The first swaybg has already exited by the time applyLayout returns.
    EXPECT_TRUE(Gone(first));
    EXPECT_EQ(sway->centre("HEADLESS-1"), QColor(Qt::blue));
    EXPECT_EQ(sway->centre("HEADLESS-2"), QColor(Qt::green));

    // Another process of the program (a command-line change) finds it and replaces it the same way.
    Bitmap(red, 320, 240, Qt::yellow);
    // A new object with no memory of the earlier swaybg, so it has to find the running one from
    // outside.
    ASSERT_TRUE(WlrootsWallpaper().apply(red));
    EXPECT_TRUE(Gone(second));
    EXPECT_EQ(sway->centre("HEADLESS-2"), QColor(Qt::yellow));

    // Removed: no swaybg of ours, none of the pictures.
    const qint64 third = SwaybgProcess::Running();
    ASSERT_TRUE(desktop.remove()) << desktop.lastError();
    EXPECT_EQ(SwaybgProcess::Running(), 0);
    EXPECT_TRUE(Gone(third));
    // The test only checks that the output is no longer yellow; what sway shows with no background
    // at all is up to sway.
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
    // The failed apply leaves the same swaybg running, and the red picture stays on screen.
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
    // Sway's own configuration shows solid green, so a blue centre later proves that the program's
    // swaybg is on top.
    HeadlessSway sway("#00ff00 solid_color");
    ASSERT_EQ(sway.centre("HEADLESS-1"), QColor(Qt::green));
    const fs::path picture = sway.run() / "sea.bmp";
    Bitmap(picture, 320, 240, Qt::blue);
    const bool root = geteuid() == 0;
    // Under root, the picture is handed to nobody, the account named in the message, so the
    // command run through asItsUser can read it.
    if (root && chown(picture.c_str(), 65534, 65534) != 0)
        FAIL() << "cannot hand the picture to nobody";

    QProcess apply;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removes variables that would point the program at the test's folders, a forced backend or X.
    // This way it finds the session only through the Wayland and sway variables set below.
    for (const char* name :
         {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "ORVIASCAPE_DESKTOP", "DISPLAY"})
        environment.remove(QString::fromLatin1(name));
    const QString run = QString::fromStdString(sway.run().string());
    // HOME and XDG_RUNTIME_DIR both point at sway's run folder, where the pid record is read
    // further down.
    environment.insert(QStringLiteral("HOME"), run);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), run);
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("wayland-1"));
    environment.insert(QStringLiteral("SWAYSOCK"), QString::fromStdString(sway.socket().string()));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("sway"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    apply.setProcessEnvironment(environment);
    QStringList command = HeadlessSway::asItsUser(
        {QStringLiteral(ORVIASCAPE_PROGRAM), QStringLiteral("apply"),
         QString::fromStdString(picture.string()), QStringLiteral("--size"), QStringLiteral("320x240")});
    apply.start(command.takeFirst(), command);
    ASSERT_TRUE(apply.waitForFinished(30000));
    ASSERT_EQ(apply.exitCode(), 0) << apply.readAllStandardError().toStdString();

    EXPECT_EQ(sway.centre("HEADLESS-1"), QColor(Qt::blue));
    EXPECT_EQ(sway.centre("HEADLESS-2"), QColor(Qt::blue));
    // The program records its swaybg's pid in the runtime folder, in a file named after the
    // Wayland display. That process must still be alive after the command has ended.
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
    // An empty folder as the whole PATH means swaybg cannot be found.
    setenv("PATH", emptyBin.str().c_str(), 1);
    WlrootsWallpaper desktop;
    EXPECT_FALSE(desktop.apply("/nowhere/Orviascape.bmp"));
    EXPECT_EQ(desktop.lastError(),
              "Desktop backend \"wlroots\": swaybg is not installed; install the package swaybg");
    // With nothing of ours running, remove still reports success.
    EXPECT_TRUE(desktop.remove());
}

} // namespace
