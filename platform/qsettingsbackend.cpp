#include "qsettingsbackend.h"

#include "xdgbasefolders.h"

#include <QSettings>
#include <QString>
#include <QVariant>

namespace {

// The file QSettings(NativeFormat, UserScope, "Tellbrook", "Orviascape") uses on Linux. It is named
// here rather than left to QSettings because QSettings fixes its folders once per process, while the
// XDG variables may change under it (tests point them at temporary folders).
QString SettingsFilePath() {
    return QString::fromStdString(JoinPath(GetXdgConfigHome(), "Tellbrook/Orviascape.conf"));
}

QString Key(const std::string& section, const std::string& name) {
    if (section.empty())
        return QString::fromStdString(name);
    return QString::fromStdString(section + "/" + name);
}

bool WriteValue(const QString& key, const QString& value) {
    QSettings settings(SettingsFilePath(), QSettings::NativeFormat);
    settings.setValue(key, value);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

int32_t QSettingsBackend::readInt(const std::string& section, const std::string& name, int32_t defaultValue) {
    QSettings settings(SettingsFilePath(), QSettings::NativeFormat);
    const QVariant value = settings.value(Key(section, name));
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
    QSettings settings(SettingsFilePath(), QSettings::NativeFormat);
    const QVariant value = settings.value(Key(section, name));
    if (!value.isValid())
        return defaultValue;
    return value.toString().toStdString();
}

bool QSettingsBackend::writeText(const std::string& section, const std::string& name,
                                 const std::string& value) {
    return WriteValue(Key(section, name), QString::fromStdString(value));
}
