#include "kdewallpaper.h"

#include "childprocess.h"
#include "tempdir.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QUrl>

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
    static const QRegularExpression image(QStringLiteral("writeConfig\\(\"Image\", (\"[^\"]*\")\\);\\n\\}"));
    const QRegularExpressionMatch match = image.match(script);
    if (!match.hasMatch())
        return QStringLiteral("no image argument");
    return QJsonDocument::fromJson(("[" + match.captured(1) + "]").toUtf8()).array().at(0).toString();
}

TEST_F(KdeWallpaperTest, SendsTheShellAScriptForEveryDesktopWithTheUriEscaped) {
    ChildProcess standIn({PLASMASHELL_STANDIN, journal});
    ASSERT_EQ(standIn.readLine(), "ready");
    KdeWallpaper desktop;
    const QString path = QStringLiteral("/home/u/it's \"quoted\" \\ back\nline </script> Ünï/Orviascape.bmp");
    ASSERT_TRUE(desktop.apply(path.toStdString())) << desktop.lastError();

    const QString script = QString::fromStdString(ReadFileBytes(journal));
    EXPECT_EQ(script, KdeWallpaper::ApplyScript(path));
    EXPECT_TRUE(script.contains("var all = desktops();\nfor (var i = 0; i < all.length; ++i) {"));
    EXPECT_TRUE(script.contains("d.wallpaperPlugin = \"org.kde.image\";"));
    EXPECT_TRUE(
        script.contains("d.currentConfigGroup = Array(\"Wallpaper\", \"org.kde.image\", \"General\");"));
    EXPECT_TRUE(script.contains("d.writeConfig(\"FillMode\", 6);"));
    EXPECT_EQ(ImageArgument(script), QUrl::fromLocalFile(path).toEncoded());
    // Nothing of the path reaches the script unescaped.
    for (const char* raw : {"'", "\\ ", "</", "\n line", "Ü"})
        EXPECT_FALSE(script.contains(QString::fromUtf8(raw))) << raw;

    ASSERT_TRUE(desktop.remove()) << desktop.lastError();
    const QString removal = QString::fromStdString(ReadFileBytes(journal));
    EXPECT_TRUE(removal.contains("for (var i = 0; i < all.length; ++i) {"));
    EXPECT_TRUE(removal.contains("d.wallpaperPlugin = \"org.kde.color\";"));
    EXPECT_FALSE(removal.contains("org.kde.image"));
}

TEST_F(KdeWallpaperTest, AMissingShellIsReported) {
    KdeWallpaper desktop;
    EXPECT_FALSE(desktop.apply("/tmp/Orviascape.bmp"));
    EXPECT_NE(desktop.lastError().find("Desktop backend \"kde\""), std::string::npos) << desktop.lastError();
    EXPECT_NE(desktop.lastError().find("org.kde.plasmashell"), std::string::npos) << desktop.lastError();
}

} // namespace
