#pragma once

#include "settingsbackend.h"

// The program's settings in the native QSettings format of the user, company "Tellbrook" and application
// "Orviascape": on Linux the file $XDG_CONFIG_HOME/Tellbrook/Orviascape.conf. A section is a group, the
// empty section the top level. Integers are kept as decimal text and texts as UTF-8; a text that is
// not valid UTF-8 (a Linux file name is any bytes) is kept as QSettings' byte array, so every text
// reads back byte for byte.
//
// A settings file that is not a regular file (a pipe, a folder) is never opened: reads give the
// defaults and writes fail.
//
// Every call opens the settings afresh, so values are never cached by this object, a change made by
// another process is seen at the next read, and the object may be used from several threads.
// Writes are flushed at once, or those of a batch together at its end (each flush rewrites the whole
// file and waits for the disk); QSettings replaces the file through a temporary file, so it is
// never left half-written. A batch belongs to the thread that began it.
class QSettingsBackend final : public SettingsBackend {
public:
    // The settings file, for telling the user which file could not be written.
    static std::string FilePath();

    int32_t readInt(const std::string& section, const std::string& name, int32_t defaultValue) override;
    bool writeInt(const std::string& section, const std::string& name, int32_t value) override;
    std::string readText(const std::string& section, const std::string& name,
                         const std::string& defaultValue) override;
    bool writeText(const std::string& section, const std::string& name, const std::string& value) override;
    bool removeValue(const std::string& section, const std::string& name) override;
    std::vector<std::string> valueNames(const std::string& section) override;
    void beginBatch() override;
    bool endBatch() override;
};
