#pragma once

#include "settingsbackend.h"

#include <map>
#include <string>
#include <utility>

// Settings kept in memory, stored as the file backend stores them: integers as decimal text, so a test
// can plant a value that is not a number. Counts writes, and can be told to refuse them.
class MemorySettingsBackend final : public SettingsBackend {
public:
    using Key = std::pair<std::string, std::string>; // section, value name

    int32_t readInt(const std::string& section, const std::string& name, int32_t defaultValue) override;
    bool writeInt(const std::string& section, const std::string& name, int32_t value) override;
    std::string readText(const std::string& section, const std::string& name,
                         const std::string& defaultValue) override;
    bool writeText(const std::string& section, const std::string& name, const std::string& value) override;
    bool removeValue(const std::string& section, const std::string& name) override;
    std::vector<std::string> valueNames(const std::string& section) override;

    const std::map<Key, std::string>& values() const { return m_values; }
    int writeCount() const { return m_writeCount; }
    // While set, every write fails and changes nothing.
    void setFailWrites(bool fail) { m_failWrites = fail; }

private:
    std::map<Key, std::string> m_values;
    int m_writeCount = 0;
    bool m_failWrites = false;
};
