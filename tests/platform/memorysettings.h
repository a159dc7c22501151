/*
 * Keeps settings in a map keyed by section and name, and stores every value as text. Integers are
 * written with std::to_string and parsed back when read, so text written under a name can later be
 * read as an integer. Writes always report success.
 */
#pragma once

#include "settingsbackend.h"

#include <map>
#include <string>
#include <utility>

// Settings held in memory, for the backends' reads of section Desktop.
class MemorySettings final : public SettingsBackend {
public:
    int32_t readInt(const std::string& section, const std::string& name, int32_t defaultValue) override {
        const auto it = m_values.find({section, name});
        // std::stoi throws on text that does not start with a number or is out of range, and reads
        // "12abc" as 12.
        return it == m_values.end() ? defaultValue : std::stoi(it->second);
    }
    bool writeInt(const std::string& section, const std::string& name, int32_t value) override {
        m_values[{section, name}] = std::to_string(value);
        return true;
    }
    std::string readText(const std::string& section, const std::string& name,
                         const std::string& defaultValue) override {
        const auto it = m_values.find({section, name});
        return it == m_values.end() ? defaultValue : it->second;
    }
    bool writeText(const std::string& section, const std::string& name, const std::string& value) override {
        m_values[{section, name}] = value;
        return true;
    }

private:
    std::map<std::pair<std::string, std::string>, std::string> m_values;
};
