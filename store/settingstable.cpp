/*
 * Typed Read and Write over SettingsBackend. Each passes the setting's section and name through
 * unchanged, and each read hands the backend the setting's default as the value for a missing
 * entry.
 */
#include "settingstable.h"

int32_t Read(SettingsBackend& backend, const IntSetting& setting) {
    return backend.readInt(setting.section, setting.name, setting.defaultValue);
}

bool Write(SettingsBackend& backend, const IntSetting& setting, int32_t value) {
    return backend.writeInt(setting.section, setting.name, value);
}

std::string Read(SettingsBackend& backend, const TextSetting& setting) {
    return backend.readText(setting.section, setting.name, setting.defaultValue);
}

bool Write(SettingsBackend& backend, const TextSetting& setting, const std::string& value) {
    return backend.writeText(setting.section, setting.name, value);
}

std::string Read(SettingsBackend& backend, const FolderSetting& setting) {
    // GetUserFolderPath runs on every read, even when a value is stored, since it is evaluated as
    // the argument.
    return backend.readText(setting.section, setting.name, GetUserFolderPath(setting.defaultFolder));
}

bool Write(SettingsBackend& backend, const FolderSetting& setting, const std::string& value) {
    return backend.writeText(setting.section, setting.name, value);
}
