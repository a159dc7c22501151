#include "qsettingsbackend.h"

#include "xdgbasefolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <memory>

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

// The batch open on this thread: its settings, through which its writes go unflushed, and how deep
// its batches nest. Reads on this thread go through it too: a QSettings opened afresh would flush
// the batch's values, which QSettings shares with every other QSettings of the same file in the
// process (so reads on other threads see them, and flush them).
struct ThreadBatch {
    std::unique_ptr<QSettings> settings;
    int depth = 0;
};
thread_local ThreadBatch t_batch;

QVariant StoredValue(const QString& key) {
    if (!SettingsFileUsable())
        return {};
    if (t_batch.settings)
        return t_batch.settings->value(key);
    QSettings settings(SettingsFilePath(), QSettings::NativeFormat);
    return settings.value(key);
}

bool WriteValue(const QString& key, const QVariant& value) {
    if (!SettingsFileUsable())
        return false;
    if (t_batch.settings) {
        t_batch.settings->setValue(key, value);
        return true;
    }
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
    if (t_batch.settings) {
        t_batch.settings->remove(Key(section, name));
        return true;
    }
    QSettings settings(SettingsFilePath(), QSettings::NativeFormat);
    settings.remove(Key(section, name));
    settings.sync();
    return settings.status() == QSettings::NoError;
}

std::vector<std::string> QSettingsBackend::valueNames(const std::string& section) {
    std::vector<std::string> names;
    if (!SettingsFileUsable())
        return names;
    std::unique_ptr<QSettings> own;
    QSettings* settings = t_batch.settings.get();
    if (!settings) {
        own = std::make_unique<QSettings>(SettingsFilePath(), QSettings::NativeFormat);
        settings = own.get();
    }
    if (!section.empty())
        settings->beginGroup(QString::fromStdString(section));
    for (const QString& key : settings->childKeys())
        names.push_back(key.toStdString());
    if (!section.empty())
        settings->endGroup();
    return names;
}

void QSettingsBackend::beginBatch() {
    if (t_batch.depth++ == 0 && SettingsFileUsable())
        t_batch.settings = std::make_unique<QSettings>(SettingsFilePath(), QSettings::NativeFormat);
}

bool QSettingsBackend::endBatch() {
    if (t_batch.depth == 0 || --t_batch.depth > 0 || !t_batch.settings)
        return true;
    const std::unique_ptr<QSettings> settings = std::move(t_batch.settings);
    settings->sync();
    return settings->status() == QSettings::NoError;
}
