#include "gsettingswallpaper.h"

#include "programtranslations.h"
#include "runprogram.h"

#include <QUrl>

#include <utility>

namespace {

// The value as GVariant text, quoted and escaped exactly the way gsettings prints a string, so that
// what "gsettings get" answers can be compared with it. No character of the value can end the literal.
QString GVariantStringLiteral(const QString& value) {
    const QChar quote = value.contains('\'') ? QChar('"') : QChar('\'');
    QString literal = quote;
    for (const char32_t c : value.toUcs4()) {
        if (c == quote.unicode() || c == '\\')
            literal += '\\';
        if (QChar::isPrint(c)) {
            literal += QString::fromUcs4(&c, 1);
            continue;
        }
        switch (c) {
        case '\a':
            literal += QStringLiteral("\\a");
            break;
        case '\b':
            literal += QStringLiteral("\\b");
            break;
        case '\f':
            literal += QStringLiteral("\\f");
            break;
        case '\n':
            literal += QStringLiteral("\\n");
            break;
        case '\r':
            literal += QStringLiteral("\\r");
            break;
        case '\t':
            literal += QStringLiteral("\\t");
            break;
        case '\v':
            literal += QStringLiteral("\\v");
            break;
        default:
            literal += c < 0x10000 ? QStringLiteral("\\u%1").arg(uint(c), 4, 16, QChar('0'))
                                   : QStringLiteral("\\U%1").arg(uint(c), 8, 16, QChar('0'));
        }
    }
    return literal + quote;
}

} // namespace

GSettingsWallpaper::GSettingsWallpaper(std::string name, Keys keys)
    : BasicDesktopWallpaper(std::move(name)), m_keys(std::move(keys)) {}

std::unique_ptr<GSettingsWallpaper> GSettingsWallpaper::Gnome() {
    return std::make_unique<GSettingsWallpaper>(
        "gnome", Keys{"org.gnome.desktop.background", {"picture-uri", "picture-uri-dark"}, true});
}

std::unique_ptr<GSettingsWallpaper> GSettingsWallpaper::Cinnamon() {
    return std::make_unique<GSettingsWallpaper>(
        "cinnamon", Keys{"org.cinnamon.desktop.background", {"picture-uri"}, true});
}

std::unique_ptr<GSettingsWallpaper> GSettingsWallpaper::Mate() {
    return std::make_unique<GSettingsWallpaper>("mate",
                                                Keys{"org.mate.background", {"picture-filename"}, false});
}

std::unique_ptr<GSettingsWallpaper> GSettingsWallpaper::GnomeLockScreen() {
    return std::make_unique<GSettingsWallpaper>("gnome",
                                                Keys{"org.gnome.desktop.screensaver", {"picture-uri"}, true});
}

std::unique_ptr<GSettingsWallpaper> GSettingsWallpaper::MateLockScreen() {
    return std::make_unique<GSettingsWallpaper>(
        "mate", Keys{"org.mate.screensaver", {"picture-filename"}, false, ""});
}

bool GSettingsWallpaper::run(const std::vector<std::string>& arguments, std::string* output) {
    QStringList list;
    for (const std::string& argument : arguments)
        list << QString::fromStdString(argument);
    QString text, error;
    if (!RunProgram(QStringLiteral("gsettings"), list, &text, &error))
        return fail(error);
    if (output)
        *output = text.trimmed().toStdString();
    return true;
}

bool GSettingsWallpaper::setChecked(const std::string& key, const std::string& literal) {
    if (!run({"set", m_keys.schema, key, literal}, nullptr))
        return false;
    // gsettings falls back to a memory-only store when the desktop's store is unreachable and
    // still succeeds; reading the value back in a new process shows whether it was really kept.
    std::string stored;
    if (!run({"get", m_keys.schema, key}, &stored))
        return false;
    if (stored != literal)
        return fail(DesktopBackendText::tr("gsettings kept %1 for %2 %3 instead of %4 (is the settings store "
                                           "of the desktop reachable?)")
                        .arg(QString::fromStdString(stored), QString::fromStdString(m_keys.schema),
                             QString::fromStdString(key), QString::fromStdString(literal)));
    return true;
}

bool GSettingsWallpaper::apply(const std::string& bitmapPath) {
    return show(bitmapPath, "'centered'");
}

bool GSettingsWallpaper::applyLayout(const LayoutBitmaps& bitmaps) {
    return show(bitmaps.spanningPath, "'spanned'");
}

bool GSettingsWallpaper::show(const std::string& bitmapPath, const std::string& option) {
    clearError();
    QString path;
    if (!decodePath(bitmapPath, &path))
        return false;
    const QString value =
        m_keys.pictureAsUri ? QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()) : path;
    const std::string literal = GVariantStringLiteral(value).toStdString();

    std::string keyList;
    if (!run({"list-keys", m_keys.schema}, &keyList))
        return false;
    const QStringList existing = QString::fromStdString(keyList).split('\n', Qt::SkipEmptyParts);
    for (const std::string& key : m_keys.pictureKeys) {
        if (!existing.contains(QString::fromStdString(key))) {
            if (key == m_keys.pictureKeys.front())
                return fail(DesktopBackendText::tr("the schema %1 has no key %2")
                                .arg(QString::fromStdString(m_keys.schema), QString::fromStdString(key)));
            continue; // an older desktop without this key (GNOME before picture-uri-dark)
        }
        // The bitmap keeps its name on every change. A key written with the value it already has
        // is no change at all, so the desktop would keep showing its cached picture; clearing it
        // first makes the desktop drop that picture and load the new file.
        std::string current;
        if (!run({"get", m_keys.schema, key}, &current))
            return false;
        if (current == literal && !run({"set", m_keys.schema, key, "''"}, nullptr))
            return false;
        if (!setChecked(key, literal))
            return false;
    }
    return m_keys.optionsKey.empty() || setChecked(m_keys.optionsKey, option);
}

bool GSettingsWallpaper::remove() {
    clearError();
    return m_keys.optionsKey.empty() || setChecked(m_keys.optionsKey, "'none'");
}
