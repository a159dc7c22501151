#include "kdewallpaper.h"

#include "childprocess.h"
#include "tempdir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QProcess>
#include <QRegularExpression>
#include <QUrl>

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

class KdeWallpaperTest : public testing::Test {
protected:
    TempDir dir;
    PrivateSessionBus bus;
    std::string journal = (dir / "script.js").string();
};

// The string literal written after `writeConfig("Image", ` the second time, read as JSON reads a
// string: a JavaScript literal in double quotes with \u escapes only is also a JSON string.
QString ImageArgument(const QString& script) {
    // Only an Image call directly followed by the loop's closing brace matches. The captured
    // literal, quotes included, is wrapped in brackets so that it parses as a one-element JSON
    // array and its escapes are decoded.
    static const QRegularExpression image(QStringLiteral("writeConfig\\(\"Image\", (\"[^\"]*\")\\);\\n\\}"));
    const QRegularExpressionMatch match = image.match(script);
    // A fixed marker rather than an empty string, so a failed match shows up readably in the
    // comparison.
    if (!match.hasMatch())
        return QStringLiteral("no image argument");
    return QJsonDocument::fromJson(("[" + match.captured(1) + "]").toUtf8()).array().at(0).toString();
}

TEST_F(KdeWallpaperTest, SendsTheShellAScriptForEveryDesktopWithTheUriEscaped) {
    ChildProcess standIn({PLASMASHELL_STANDIN, journal});
    ASSERT_EQ(standIn.readLine(), "ready");
    KdeWallpaper desktop;
    // An apostrophe, double quotes, a backslash, a newline, "</script>" and non-ASCII letters
    // would each change or break a JavaScript string if copied in raw.
    const QString path = QStringLiteral("/home/u/it's \"quoted\" \\ back\nline </script> Ünï/Orviascape.bmp");
    ASSERT_TRUE(desktop.apply(path.toStdString())) << desktop.lastError();

    const QString script = QString::fromStdString(ReadFileBytes(journal));
    EXPECT_EQ(script, KdeWallpaper::ApplyScript(path));
    EXPECT_TRUE(script.contains("var all = desktops();\nfor (var i = 0; i < all.length; ++i) {"));
    EXPECT_TRUE(script.contains("d.wallpaperPlugin = \"org.kde.image\";"));
    EXPECT_TRUE(
        script.contains("d.currentConfigGroup = Array(\"Wallpaper\", \"org.kde.image\", \"General\");"));
    EXPECT_TRUE(script.contains("d.writeConfig(\"FillMode\", 6);"));
    // The decoded literal must be the percent-encoded file URL, so for example "it's" and the
    // newline reach the shell only in encoded form.
    EXPECT_EQ(ImageArgument(script), QUrl::fromLocalFile(path).toEncoded());
    // Nothing of the path reaches the script unescaped.
    for (const char* raw : {"'", "\\ ", "</", "\n line", "Ü"})
        EXPECT_FALSE(script.contains(QString::fromUtf8(raw))) << raw;

    // Removal switches every desktop to the colour plugin, and the journal now holds this second
    // script alone.
    ASSERT_TRUE(desktop.remove()) << desktop.lastError();
    const QString removal = QString::fromStdString(ReadFileBytes(journal));
    EXPECT_TRUE(removal.contains("for (var i = 0; i < all.length; ++i) {"));
    EXPECT_TRUE(removal.contains("d.wallpaperPlugin = \"org.kde.color\";"));
    EXPECT_FALSE(removal.contains("org.kde.image"));
}

TEST_F(KdeWallpaperTest, EachDesktopGetsTheBitmapOfItsScreen) {
    ChildProcess standIn({PLASMASHELL_STANDIN, journal});
    ASSERT_EQ(standIn.readLine(), "ready");
    KdeWallpaper desktop;
    // MonitorBitmaps means applyLayout is handed one bitmap per monitor to place, not just the
    // spanning one.
    EXPECT_EQ(desktop.bitmapsWanted(), DesktopWallpaper::MonitorBitmaps);
    // The overall rectangle spans DP-2 at x -1280 (1280 wide) plus HDMI-A-1 at 0 (1920 wide), 3200
    // in all; the monitors are listed HDMI first.
    const LayoutBitmaps bitmaps{
        "/b/Orviascape.bmp",
        {-1280, 0, 3200, 1080},
        {{"HDMI-A-1", {0, 0, 1920, 1080}, "/b/Orviascape-HDMI-A-1.bmp"},
         {"DP-2", {-1280, 0, 1280, 1024}, "/b/it's \"x\" </script>/Orviascape-DP-2.bmp"}}};
    ASSERT_TRUE(desktop.applyLayout(bitmaps)) << desktop.lastError();
    const QString script = QString::fromStdString(ReadFileBytes(journal));
    // Only each monitor's top-left corner and bitmap path reach ApplyLayoutScript, in the order
    // the monitors were listed; names and sizes are dropped.
    EXPECT_EQ(script,
              KdeWallpaper::ApplyLayoutScript({{0, 0, "/b/Orviascape-HDMI-A-1.bmp"},
                                               {-1280, 0, "/b/it's \"x\" </script>/Orviascape-DP-2.bmp"}}));

    // The script run as the shell runs it, on a desktop of each screen and one on no screen.
    const std::string harness = "function screenGeometry(n) {\n"
                                "    return [{x: 0, y: 0, width: 1920, height: 1080}, {x: -1280, y: 0, "
                                "width: 1280, height: 1024}][n];\n"
                                "}\n"
                                "function Desktop(screen) {\n"
                                "    this.screen = screen;\n"
                                "    this.config = {};\n"
                                "    this.writeConfig = function(key, value) { this.config[key] = value; };\n"
                                "}\n"
                                "var made = [new Desktop(1), new Desktop(0), new Desktop(-1)];\n"
                                "function desktops() { return made; }\n" +
                                script.toStdString() +
                                "console.log(JSON.stringify(made.map(function(d) {\n"
                                "    return [d.wallpaperPlugin, d.config.FillMode, d.config.Image];\n"
                                "})));\n";
    WriteFileBytes(dir / "harness.js", harness);
    QProcess node;
    node.start(QStringLiteral("node"), {QString::fromStdString((dir / "harness.js").string())});
    // A missing node makes the test fail, not skip.
    ASSERT_TRUE(node.waitForFinished()) << "node is needed to run the script";
    ASSERT_EQ(node.exitCode(), 0) << node.readAllStandardError().toStdString();
    const QJsonArray shown = QJsonDocument::fromJson(node.readAllStandardOutput()).array();
    const QString hdmi = QUrl::fromLocalFile(QStringLiteral("/b/Orviascape-HDMI-A-1.bmp")).toEncoded();
    const QString dp =
        QUrl::fromLocalFile(QStringLiteral("/b/it's \"x\" </script>/Orviascape-DP-2.bmp")).toEncoded();
    // Screen 1 at x -1280 matches DP-2's corner and screen 0 at the origin matches HDMI-A-1's; the
    // desktop on screen -1 is expected to get the HDMI-A-1 bitmap as well.
    const QJsonArray expected{QJsonArray{"org.kde.image", 6, dp}, QJsonArray{"org.kde.image", 6, hdmi},
                              QJsonArray{"org.kde.image", 6, hdmi}};
    EXPECT_EQ(shown, expected) << QJsonDocument(shown).toJson().toStdString();
}

// A shell still starting (at log-on) answers but has no desktop yet: nothing is shown, so each
// call fails with the reason; with a desktop the same calls succeed.
TEST_F(KdeWallpaperTest, AShellWithoutADesktopIsAFailureWithTheReason) {
    const LayoutBitmaps layout{"/b/Orviascape.bmp",
                               {0, 0, 3840, 1080},
                               {{"HDMI-A-1", {0, 0, 1920, 1080}, "/b/Orviascape-HDMI-A-1.bmp"},
                                {"DP-2", {1920, 0, 1920, 1080}, "/b/Orviascape-DP-2.bmp"}}};
    for (const char* desktops : {"0", "2"}) {
        ChildProcess standIn({PLASMASHELL_STANDIN, journal, desktops});
        ASSERT_EQ(standIn.readLine(), "ready");
        const bool shown = std::string(desktops) != "0";
        KdeWallpaper desktop;
        // All three calls run on the same KdeWallpaper, so lastError is checked after each one
        // before the next can overwrite it.
        const std::vector<std::pair<const char*, std::function<bool()>>> calls = {
            {"apply", [&] { return desktop.apply("/b/Orviascape.bmp"); }},
            {"applyLayout", [&] { return desktop.applyLayout(layout); }},
            {"remove", [&] { return desktop.remove(); }},
        };
        for (const auto& [name, call] : calls) {
            EXPECT_EQ(call(), shown) << name << " on " << desktops << " desktops: " << desktop.lastError();
            // A bare false is not enough; the reason text must reach lastError.
            if (!shown)
                EXPECT_NE(desktop.lastError().find("the Plasma shell has no desktop yet"), std::string::npos)
                    << name << ": " << desktop.lastError();
            else
                EXPECT_EQ(desktop.lastError(), "") << name;
        }
    }
}

TEST_F(KdeWallpaperTest, AMissingShellIsReported) {
    KdeWallpaper desktop;
    EXPECT_FALSE(desktop.apply("/tmp/Orviascape.bmp"));
    // The error must name both the backend and the bus service it failed to reach.
    EXPECT_NE(desktop.lastError().find("Desktop backend \"kde\""), std::string::npos) << desktop.lastError();
    EXPECT_NE(desktop.lastError().find("org.kde.plasmashell"), std::string::npos) << desktop.lastError();
}

} // namespace
