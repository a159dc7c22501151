#include "qsettingsbackend.h"

#include "xdgbasefolders.h"

#include <sys/stat.h>

#include <cerrno>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QVariant>

namespace {

// The file QSettings(NativeFormat, UserScope, "Tellbrook", "Orviascape") uses on Linux. It is named
// here rather than left to QSettings because QSettings fixes its folders once per process, while the
// XDG variables may change under it (tests point them at temporary folders).
QString SettingsFilePath() {
    return QString::fromStdString(QSettingsBackend::FilePath());
}

QString Key(const std::string& section, const std::string& name) {
    if (section.empty())
        return QString::fromStdString(name);
    return QString::fromStdString(section + "/" + name);
}

// True when QSettings may open the file: it is missing or a regular file (or a link to one).
// Anything else, a pipe above all, whose open would wait for a writer, is never opened: reads then
// give the defaults and writes fail.
bool SettingsFileUsable() {
    struct stat info {};
    if (::stat(QSettingsBackend::FilePath().c_str(), &info) != 0)
        return errno == ENOENT;
    return S_ISREG(info.st_mode);
}

QVariant StoredValue(const QString& key) {
    if (!SettingsFileUsable())
        return {};
    QSettings settings(SettingsFilePath(), QSettings::NativeFormat);
    return settings.value(key);
}

bool WriteValue(const QString& key, const QVariant& value) {
    if (!SettingsFileUsable())
        return false;
    QSettings settings(SettingsFilePath(), QSettings::NativeFormat);
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

std::string QSettingsBackend::FilePath() {
    return JoinPath(GetXdgConfigHome(), "Tellbrook/Orviascape.conf");
}

int32_t QSettingsBackend::readInt(const std::string& section, const std::string& name, int32_t defaultValue) {
    const QVariant value = StoredValue(Key(section, name));
    if (!value.isValid())
        return defaultValue;
    bool ok = false;
    const int number = value.toString().toInt(&ok, 10);
    return ok ? number : defaultValue;
}

bool QSettingsBackend::writeInt(const std::string& section, const std::string& name, int32_t value) {
    return WriteValue(Key(section, name), QString::number(value));
}

std::string QSettingsBackend::readText(const std::string& section, const std::string& name,
                                       const std::string& defaultValue) {
    const QVariant value = StoredValue(Key(section, name));
    if (!value.isValid())
        return defaultValue;
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray().toStdString();
    return value.toString().toStdString();
}

bool QSettingsBackend::writeText(const std::string& section, const std::string& name,
                                 const std::string& value) {
    const QByteArray bytes = QByteArray::fromStdString(value);
    if (QUtf8StringView(bytes).isValidUtf8())
        return WriteValue(Key(section, name), QString::fromUtf8(bytes));
    return WriteValue(Key(section, name), bytes);
}

bool QSettingsBackend::removeValue(const std::string& section, const std::string& name) {
    if (!SettingsFileUsable())
        return false;
    QSettings settings(SettingsFilePath(), QSettings::NativeFormat);
    settings.remove(Key(section, name));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::vector<std::string> QSettingsBackend::valueNames(const std::string& section) {
    std::vector<std::string> names;
    if (!SettingsFileUsable())
        return names;
    QSettings settings(SettingsFilePath(), QSettings::NativeFormat);
    if (!section.empty())
        settings.beginGroup(QString::fromStdString(section));
    for (const QString& key : settings.childKeys())
        names.push_back(key.toStdString());
    return names;
}
