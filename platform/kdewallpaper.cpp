#include "kdewallpaper.h"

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

// Plasma's image plugin takes the fill mode as a Qt Image.FillMode: 6 is Pad, the picture centred unscaled.
constexpr int kFillModeCentred = 6;

} // namespace

KdeWallpaper::KdeWallpaper() : BasicDesktopWallpaper("kde") {}

QString KdeWallpaper::ApplyScript(const QString& bitmapPath) {
    const QString uri =
        JavaScriptStringLiteral(QString::fromLatin1(QUrl::fromLocalFile(bitmapPath).toEncoded()));
    // The image is cleared before it is set: the file keeps its name on every change, and the
    // plugin reloads only when the value it is given changes.
    return QStringLiteral("var all = desktops();\n"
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

QString KdeWallpaper::RemoveScript() {
    return QStringLiteral("var all = desktops();\n"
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
        return fail("no D-Bus session bus (" + bus.lastError().message().toStdString() + ")");
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
        QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
    call << script;
    const QDBusMessage reply = bus.call(call, QDBus::Block, 15000);
    if (reply.type() == QDBusMessage::ErrorMessage)
        return fail("the Plasma shell refused the script: " + reply.errorName().toStdString() + ": " +
                    reply.errorMessage().toStdString());
    return true;
}

bool KdeWallpaper::apply(const std::string& bitmapPath) {
    clearError();
    QString path;
    return decodePath(bitmapPath, &path) && evaluate(ApplyScript(path));
}

bool KdeWallpaper::remove() {
    clearError();
    return evaluate(RemoveScript());
}
