#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where the program keeps its settings: integers and texts by section and value name.
// An empty section means a value of the application itself.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;

    // The stored integer, or defaultValue when missing or not a 32-bit decimal number.
    virtual int32_t readInt(const std::string& section, const std::string& name, int32_t defaultValue) = 0;
    virtual bool writeInt(const std::string& section, const std::string& name, int32_t value) = 0;
    // The stored text, or defaultValue when missing.
    virtual std::string readText(const std::string& section, const std::string& name,
                                 const std::string& defaultValue) = 0;
    virtual bool writeText(const std::string& section, const std::string& name, const std::string& value) = 0;
    // Removes the value, so that it reads as missing; true when it is gone (or never was).
    virtual bool removeValue(const std::string& section, const std::string& name) = 0;
    // The names of the values stored in the section (not its subsections), in no particular order.
    virtual std::vector<std::string> valueNames(const std::string& section) = 0;

    // From beginBatch() to the matching endBatch() (they nest), the writes and removals made on the
    // calling thread may be kept and stored all at once at the outermost endBatch(), which then says
    // whether they were; reads see them at once. A write in a batch reports only what it knows then.
    // A backend that stores each write at once keeps these as they are.
    virtual void beginBatch() {}
    virtual bool endBatch() { return true; }
};

// A batch of the backend's writes for a scope (beginBatch() ... endBatch()): ended by end(), which
// says whether the writes were stored, or when it goes.
class SettingsBatch {
public:
    explicit SettingsBatch(SettingsBackend& settings) : m_settings(settings) { m_settings.beginBatch(); }
    ~SettingsBatch() {
        if (!m_ended)
            m_settings.endBatch();
    }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

    bool end() {
        m_ended = true;
        return m_settings.endBatch();
    }

private:
    SettingsBackend& m_settings;
    bool m_ended = false;
};
