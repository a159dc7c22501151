#include "kdewallpaper.h"

#include "programtranslations.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QUrl>

namespace {

// The value as a double-quoted JavaScript string literal. Everything outside printable ASCII, and
// every character that could end the literal or a surrounding script, is written as \uXXXX.
QString JavaScriptStringLiteral(const QString& value) {
    QString literal = QStringLiteral("\"");
    for (const QChar c : value) {
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7f && u != '"' && u != '\\' && u != '\'' && u != '<' && u != '>')
            literal += c;
        else
            literal += QStringLiteral("\\u%1").arg(uint(u), 4, 16, QChar('0'));
    }
    return literal + '"';
}

// The file URI of path as a JavaScript string literal.
QString FileUriLiteral(const QString& path) {
    return JavaScriptStringLiteral(QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()));
}

// A shell still starting has no desktop yet: every script then fails with the reason, so that the
// change counts as not shown and is tried again, instead of passing as shown on no desktop.
QString FailWithoutDesktop() {
    return QStringLiteral("if (desktops().length == 0)\n    throw new Error(%1);\n")
        .arg(JavaScriptStringLiteral(DesktopBackendText::tr("the Plasma shell has no desktop yet")));
}

// Plasma's image plugin takes the fill mode as a Qt Image.FillMode: 6 is Pad, the picture centred unscaled.
constexpr int kFillModeCentred = 6;

} // namespace

KdeWallpaper::KdeWallpaper() : BasicDesktopWallpaper("kde") {}

QString KdeWallpaper::ApplyScript(const QString& bitmapPath) {
    const QString uri = FileUriLiteral(bitmapPath);
    // The image is cleared before it is set: the file keeps its name on every change, and the
    // plugin reloads only when the value it is given changes.
    return FailWithoutDesktop() +
           QStringLiteral("var all = desktops();\n"
                          "for (var i = 0; i < all.length; ++i) {\n"
                          "    var d = all[i];\n"
                          "    d.wallpaperPlugin = \"org.kde.image\";\n"
                          "    d.currentConfigGroup = Array(\"Wallpaper\", \"org.kde.image\", \"General\");\n"
                          "    d.writeConfig(\"FillMode\", %1);\n"
                          "    d.writeConfig(\"Image\", \"\");\n"
                          "    d.writeConfig(\"Image\", %2);\n"
                          "}\n")
               .arg(QString::number(kFillModeCentred), uri);
}

QString KdeWallpaper::ApplyLayoutScript(const QList<ScreenBitmap>& bitmaps) {
    QString table;
    for (const ScreenBitmap& bitmap : bitmaps)
        table += QStringLiteral("    {x: %1, y: %2, image: %3},\n")
                     .arg(QString::number(bitmap.x), QString::number(bitmap.y), FileUriLiteral(bitmap.path));
    // A desktop shows the bitmap of the monitor at its screen's top-left corner; one whose screen is
    // not among them (a desktop not on any screen) shows the first monitor's.
    return FailWithoutDesktop() +
           QStringLiteral("var bitmaps = [\n%1];\n"
                          "var all = desktops();\n"
                          "for (var i = 0; i < all.length; ++i) {\n"
                          "    var d = all[i];\n"
                          "    var g = screenGeometry(d.screen);\n"
                          "    var image = bitmaps[0].image;\n"
                          "    for (var j = 0; j < bitmaps.length; ++j) {\n"
                          "        if (g && bitmaps[j].x == g.x && bitmaps[j].y == g.y)\n"
                          "            image = bitmaps[j].image;\n"
                          "    }\n"
                          "    d.wallpaperPlugin = \"org.kde.image\";\n"
                          "    d.currentConfigGroup = Array(\"Wallpaper\", \"org.kde.image\", \"General\");\n"
                          "    d.writeConfig(\"FillMode\", %2);\n"
                          "    d.writeConfig(\"Image\", \"\");\n"
                          "    d.writeConfig(\"Image\", image);\n"
                          "}\n")
               .arg(table, QString::number(kFillModeCentred));
}

QString KdeWallpaper::RemoveScript() {
    return FailWithoutDesktop() +
           QStringLiteral("var all = desktops();\n"
                          "for (var i = 0; i < all.length; ++i) {\n"
                          "    var d = all[i];\n"
                          "    d.wallpaperPlugin = \"org.kde.color\";\n"
                          "    d.currentConfigGroup = Array(\"Wallpaper\", \"org.kde.color\", \"General\");\n"
                          "    d.writeConfig(\"Color\", \"0,0,0\");\n"
                          "}\n");
}

bool KdeWallpaper::evaluate(const QString& script) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return fail(DesktopBackendText::tr("no D-Bus session bus (%1)").arg(bus.lastError().message()));
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
        QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << script;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 15000);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return fail(DesktopBackendText::tr("the Plasma shell refused the script: %1: %2")
                        .arg(reply.errorName(), reply.errorMessage()));
    return true;
}

bool KdeWallpaper::apply(const std::string& bitmapPath) {
    clearError();
    QString path;
    return decodePath(bitmapPath, &path) && evaluate(ApplyScript(path));
}

bool KdeWallpaper::applyLayout(const LayoutBitmaps& bitmaps) {
    clearError();
    QList<ScreenBitmap> screens;
    for (const LayoutBitmaps::MonitorBitmap& monitor : bitmaps.monitors) {
        ScreenBitmap screen{monitor.rect.x, monitor.rect.y, QString()};
        if (!decodePath(monitor.path, &screen.path))
            return false;
        screens << screen;
    }
    return evaluate(ApplyLayoutScript(screens));
}

bool KdeWallpaper::remove() {
    clearError();
    return evaluate(RemoveScript());
}
