/*
 * Keeps every value as text in one map keyed by section and name. Integers go through writeText as
 * decimal text and are parsed back on read. Each write or removal bumps the write count and passes
 * the fail switch before it touches the map.
 */
#include "memorysettingsbackend.h"

#include <charconv>

int32_t MemorySettingsBackend::readInt(const std::string& section, const std::string& name,
                                       int32_t defaultValue) {
    auto it = m_values.find({section, name});
    if (it == m_values.end())
        return defaultValue;
    const std::string& text = it->second;
    int32_t number = 0;
    // The whole text must parse: "12abc", " 5", "+5" or a number beyond int32 range all give
    // defaultValue.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return defaultValue;
    return number;
}

bool MemorySettingsBackend::writeInt(const std::string& section, const std::string& name, int32_t value) {
    return writeText(section, name, std::to_string(value));
}

std::string MemorySettingsBackend::readText(const std::string& section, const std::string& name,
                                            const std::string& defaultValue) {
    auto it = m_values.find({section, name});
    return it == m_values.end() ? defaultValue : it->second;
}

bool MemorySettingsBackend::writeText(const std::string& section, const std::string& name,
                                      const std::string& value) {
    // Counted before the fail check, so refused writes count too.
    ++m_writeCount;
    if (m_failWrites)
        return false;
    m_values[{section, name}] = value;
    return true;
}

bool MemorySettingsBackend::removeValue(const std::string& section, const std::string& name) {
    ++m_writeCount;
    if (m_failWrites)
        return false;
    m_values.erase({section, name});
    return true;
}

std::vector<std::string> MemorySettingsBackend::valueNames(const std::string& section) {
    std::vector<std::string> names;
    // Keys sort by section first, so the lower bound with the least possible name is the section's
    // first entry, and names come out sorted.
    for (auto it = m_values.lower_bound({section, ""}); it != m_values.end() && it->first.first == section;
         ++it)
        names.push_back(it->first.second);
    return names;
}
