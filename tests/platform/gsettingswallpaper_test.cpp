/*
 * Tests the wallpaper backends that write desktop settings through gsettings for GNOME, MATE and
 * Cinnamon. GnomeWallpaperTest runs the real gsettings tool against its keyfile store in an
 * isolated home, then reads values back with Get and decodes URIs with PathOfFileUri.
 * StandInGSettingsTest puts a shell script named gsettings first on PATH; it logs each call and
 * keeps each set value in a file. Across them, the tests check that apply writes the picture and
 * "centered", applyLayout writes the spanning bitmap and "spanned", remove writes "none", and
 * failures name the backend, key, schema or tool.
 */
#include "gsettingswallpaper.h"

#include "tempdir.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What the real gsettings tool reads back, with the quotes of its GVariant text taken off.
std::string Get(const char* schema, const char* key) {
    // Runs "gsettings get schema key" and waits for it to end; only standard output is read.
    QProcess process;
    process.start(QStringLiteral("gsettings"),
                  {QStringLiteral("get"), QString::fromLatin1(schema), QString::fromLatin1(key)});
    process.waitForFinished();
    std::string text = process.readAllStandardOutput().trimmed().toStdString();
    // A reply that does not start with a quote comes back as "unquoted: " plus the text, so
    // callers can tell it from a value. This covers an error or empty output when the tool or
    // schema is missing, and AMissingToolOrSchemaIsReported relies on the prefix.
    if (text.size() < 2 || (text.front() != '\'' && text.front() != '"'))
        return "unquoted: " + text;
    std::string value;
    // Drops the first and last characters, the quotes, and takes the character after each
    // backslash literally. For example, 'it\'s' gives it's.
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        if (text[i] == '\\')
            ++i;
        value += text[i];
    }
    return value;
}

// The path a file URI names, decoded by hand: only unreserved characters may stand for themselves.
std::string PathOfFileUri(const std::string& uri) {
    if (uri.rfind("file:///", 0) != 0)
        return "not a file URI: " + uri;
    std::string path;
    for (size_t i = 7; i < uri.size(); ++i) {
        const unsigned char c = uri[i];
        // Each %XY is read as two hex digits. Multi-byte UTF-8 is rebuilt byte by byte, so
        // "%C3%9C" gives back the two bytes of Ü.
        if (c == '%' && i + 2 < uri.size()) {
            path += static_cast<char>(std::stoi(uri.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else if (c <= ' ' || c >= 0x7f || c == '#' || c == '?' || c == '"' || c == '\\') {
            return "unencoded character in " + uri;
        } else {
            path += static_cast<char>(c);
        }
    }
    return path;
}

class GnomeWallpaperTest : public testing::Test {
protected:
    GnomeWallpaperTest() {
        // The keyfile store under the temporary XDG_CONFIG_HOME: the real schema, never the user's settings.
        setenv("GSETTINGS_BACKEND", "keyfile", 1);
        // The folder name holds space, #, %, non-ASCII letters and single quotes. Each needs
        // encoding in the URI or quoting in the GVariant text; the checks for %23, %25 and %C3%9C
        // below look for three of them.
        bitmap = home.dataHome() / "Wall #1 100% Ünï 'q'" / "Orviascape.bmp";
        fs::create_directories(bitmap.parent_path());
    }

    IsolatedHome home;
    fs::path bitmap;
};

// apply gives picture-uri and picture-uri-dark the same URI and sets "centered". The keyfile under
// configHome must exist, which shows the writes went to the isolated store.
TEST_F(GnomeWallpaperTest, WritesBothPictureUrisCentredAndRemovesWithNone) {
    const auto desktop = GSettingsWallpaper::Gnome();
    const char* schema = "org.gnome.desktop.background";
    ASSERT_TRUE(desktop->apply(bitmap.string())) << desktop->lastError();
    EXPECT_EQ(desktop->lastError(), "");
    EXPECT_EQ(PathOfFileUri(Get(schema, "picture-uri")), bitmap.string());
    EXPECT_EQ(Get(schema, "picture-uri-dark"), Get(schema, "picture-uri"));
    EXPECT_NE(Get(schema, "picture-uri").find("%23"), std::string::npos);
    EXPECT_NE(Get(schema, "picture-uri").find("%25"), std::string::npos);
    EXPECT_NE(Get(schema, "picture-uri").find("%C3%9C"), std::string::npos);
    EXPECT_EQ(Get(schema, "picture-options"), "centered");
    EXPECT_TRUE(fs::exists(home.configHome() / "glib-2.0/settings/keyfile"));

    // The same file again, as on every change.
    ASSERT_TRUE(desktop->apply(bitmap.string())) << desktop->lastError();
    EXPECT_EQ(PathOfFileUri(Get(schema, "picture-uri")), bitmap.string());

    // remove changes only picture-options to "none"; picture-uri keeps the last bitmap, and a
    // later apply restores "centered".
    ASSERT_TRUE(desktop->remove()) << desktop->lastError();
    EXPECT_EQ(Get(schema, "picture-options"), "none");
    EXPECT_EQ(PathOfFileUri(Get(schema, "picture-uri")), bitmap.string());

    ASSERT_TRUE(desktop->apply(bitmap.string())) << desktop->lastError();
    EXPECT_EQ(Get(schema, "picture-options"), "centered");
}

// GNOME asks for the one spanning bitmap. applyLayout writes LayoutBitmaps' first member, not the
// per-output files, with "spanned". The bounding box is 3200 x 1080, from 1920 + 1280 wide and the
// taller output's 1080.
TEST_F(GnomeWallpaperTest, SeveralMonitorsShowTheSpanningBitmapSpanned) {
    const auto desktop = GSettingsWallpaper::Gnome();
    const char* schema = "org.gnome.desktop.background";
    EXPECT_EQ(desktop->bitmapsWanted(), DesktopWallpaper::SpanningBitmap);
    const LayoutBitmaps bitmaps{
        bitmap.string(),
        {0, 0, 3200, 1080},
        {{"HDMI-1", {0, 0, 1920, 1080}, (bitmap.parent_path() / "Orviascape-HDMI-1.bmp").string()},
         {"DP-2", {1920, 0, 1280, 1024}, (bitmap.parent_path() / "Orviascape-DP-2.bmp").string()}}};
    ASSERT_TRUE(desktop->applyLayout(bitmaps)) << desktop->lastError();
    EXPECT_EQ(PathOfFileUri(Get(schema, "picture-uri")), bitmap.string());
    EXPECT_EQ(Get(schema, "picture-uri-dark"), Get(schema, "picture-uri"));
    EXPECT_EQ(Get(schema, "picture-options"), "spanned");

    // Back to one monitor: centred again.
    ASSERT_TRUE(desktop->apply(bitmap.string())) << desktop->lastError();
    EXPECT_EQ(Get(schema, "picture-options"), "centered");
}

// The memory store keeps nothing from one gsettings process to the next, so reading a key back
// after setting it does not match. apply then fails with an error naming the backend and
// picture-uri.
TEST_F(GnomeWallpaperTest, ASettingsStoreThatForgetsIsReported) {
    setenv("GSETTINGS_BACKEND", "memory", 1);
    const auto desktop = GSettingsWallpaper::Gnome();
    EXPECT_FALSE(desktop->apply(bitmap.string()));
    EXPECT_NE(desktop->lastError().find("Desktop backend \"gnome\""), std::string::npos)
        << desktop->lastError();
    EXPECT_NE(desktop->lastError().find("picture-uri"), std::string::npos) << desktop->lastError();
}

TEST_F(GnomeWallpaperTest, AMissingToolOrSchemaIsReported) {
    const auto cinnamon = GSettingsWallpaper::Cinnamon(); // its schema is not installed here
    // This check runs only when Get finds no quoted value, that is, when Cinnamon's schema is
    // missing; the error must then name that schema.
    if (Get("org.cinnamon.desktop.background", "picture-uri").rfind("unquoted", 0) == 0) {
        EXPECT_FALSE(cinnamon->apply(bitmap.string()));
        EXPECT_NE(cinnamon->lastError().find("org.cinnamon.desktop.background"), std::string::npos)
            << cinnamon->lastError();
    }
    // PATH becomes the isolated home, which holds no gsettings, so both apply and remove fail to
    // start the tool.
    setenv("PATH", home.home().c_str(), 1);
    const auto gnome = GSettingsWallpaper::Gnome();
    EXPECT_FALSE(gnome->apply(bitmap.string()));
    EXPECT_NE(gnome->lastError().find("cannot start gsettings"), std::string::npos) << gnome->lastError();
    EXPECT_FALSE(gnome->remove());
    EXPECT_NE(gnome->lastError().find("cannot start gsettings"), std::string::npos) << gnome->lastError();
}

// MATE's and Cinnamon's schemas are not installed on a test machine: a stand-in gsettings on PATH
// keeps values in files and logs every call, so the calls and the exact values can be checked.
class StandInGSettingsTest : public testing::Test {
protected:
    StandInGSettingsTest() {
        // The script logs its arguments each followed by "|". list-keys answers three keys, and
        // set writes its fourth argument unchanged to a file named schema.key in GSETTINGS_STORE.
        // get prints that file, or '' when there is none.
        WriteFileBytes(bin / "gsettings",
                       "#!/bin/sh\n"
                       "printf '%s|' \"$@\" >> \"$GSETTINGS_LOG\"; echo >> \"$GSETTINGS_LOG\"\n"
                       "case \"$1\" in\n"
                       "list-keys) printf 'picture-filename\\npicture-options\\npicture-uri\\n' ;;\n"
                       "set) printf '%s' \"$4\" > \"$GSETTINGS_STORE/$2.$3\" ;;\n"
                       "get) cat \"$GSETTINGS_STORE/$2.$3\" 2>/dev/null || printf \"''\" ;;\n"
                       "esac\n");
        fs::permissions(bin / "gsettings", fs::perms::owner_all);
        // bin is put in front of the inherited PATH, so this script is found first and other tools
        // stay reachable.
        setenv("PATH", (bin.string() + ":" + std::getenv("PATH")).c_str(), 1);
        setenv("GSETTINGS_LOG", log.c_str(), 1);
        setenv("GSETTINGS_STORE", dir.str().c_str(), 1);
    }

    TempDir dir;
    fs::path bin = dir / "bin";
    fs::path log = dir / "log";
};

TEST_F(StandInGSettingsTest, MateGetsThePlainPathQuotedForGVariant) {
    const auto desktop = GSettingsWallpaper::Mate();
    const std::string path = "/pictures/it's \"odd\" \\ Ünï/Orviascape.bmp";
    const std::string literal = "\"/pictures/it's \\\"odd\\\" \\\\ Ünï/Orviascape.bmp\"";
    ASSERT_TRUE(desktop->apply(path)) << desktop->lastError();
    ASSERT_TRUE(desktop->apply(path)) << desktop->lastError();
    ASSERT_TRUE(desktop->remove()) << desktop->lastError();
    // Each apply starts by listing the schema's keys and reading picture-filename.
    const std::string first = "list-keys|org.mate.background|\n"
                              "get|org.mate.background|picture-filename|\n";
    // Every set is followed by a get of the same key, reading the value back.
    const std::string write = "set|org.mate.background|picture-filename|" + literal + "|\n" +
                              "get|org.mate.background|picture-filename|\n" +
                              "set|org.mate.background|picture-options|'centered'|\n" +
                              "get|org.mate.background|picture-options|\n";
    // The second time the value is already there, so it is cleared before it is written again.
    const std::string clear = "set|org.mate.background|picture-filename|''|\n";
    const std::string remove = "set|org.mate.background|picture-options|'none'|\n"
                               "get|org.mate.background|picture-options|\n";
    // The full log runs: the first apply, the second apply with its clear, then remove setting
    // "none".
    EXPECT_EQ(ReadFileBytes(log), first + write + first + clear + write + remove);
    // remove leaves picture-filename as the last literal written.
    EXPECT_EQ(ReadFileBytes(dir / "org.mate.background.picture-filename"), literal);
}

// The path becomes a URI with space as %20 and # as %23, in single quotes since it holds no quote
// character.
TEST_F(StandInGSettingsTest, CinnamonGetsTheEncodedUri) {
    const auto desktop = GSettingsWallpaper::Cinnamon();
    ASSERT_TRUE(desktop->apply("/a b/#1/Orviascape.bmp")) << desktop->lastError();
    EXPECT_EQ(ReadFileBytes(dir / "org.cinnamon.desktop.background.picture-uri"),
              "'file:///a%20b/%231/Orviascape.bmp'");
    EXPECT_EQ(ReadFileBytes(dir / "org.cinnamon.desktop.background.picture-options"), "'centered'");
}

// Without quote characters in the path, MATE's value is single-quoted, unlike the double-quoted
// literal above. Both backends write the spanning bitmap, not the per-output ones.
TEST_F(StandInGSettingsTest, MateAndCinnamonSpanTheSpanningBitmap) {
    const LayoutBitmaps bitmaps{"/a b/Orviascape.bmp",
                                {0, 0, 3200, 1080},
                                {{"HDMI-1", {0, 0, 1920, 1080}, "/a b/Orviascape-HDMI-1.bmp"},
                                 {"DP-2", {1920, 0, 1280, 1024}, "/a b/Orviascape-DP-2.bmp"}}};
    const auto mate = GSettingsWallpaper::Mate();
    ASSERT_TRUE(mate->applyLayout(bitmaps)) << mate->lastError();
    EXPECT_EQ(ReadFileBytes(dir / "org.mate.background.picture-filename"), "'/a b/Orviascape.bmp'");
    EXPECT_EQ(ReadFileBytes(dir / "org.mate.background.picture-options"), "'spanned'");
    const auto cinnamon = GSettingsWallpaper::Cinnamon();
    ASSERT_TRUE(cinnamon->applyLayout(bitmaps)) << cinnamon->lastError();
    EXPECT_EQ(ReadFileBytes(dir / "org.cinnamon.desktop.background.picture-uri"),
              "'file:///a%20b/Orviascape.bmp'");
    EXPECT_EQ(ReadFileBytes(dir / "org.cinnamon.desktop.background.picture-options"), "'spanned'");
}

} // namespace
