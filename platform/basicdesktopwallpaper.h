#pragma once

#include "desktopwallpaper.h"

#include <string>
#include <utility>

// What every desktop backend shares: its name and the reason of its last failure.
class BasicDesktopWallpaper : public DesktopWallpaper {
public:
    explicit BasicDesktopWallpaper(std::string name) : m_name(std::move(name)) {}

    std::string lastError() const override { return m_lastError; }
    std::string name() const override { return m_name; }

protected:
    // Starts a call: forgets the previous failure.
    void clearError() { m_lastError.clear(); }
    // Records why the call failed, prefixed with the backend's name, and returns false.
    bool fail(const std::string& reason) {
        m_lastError = "Desktop backend \"" + m_name + "\": " + reason;
        return false;
    }

private:
    std::string m_name;
    std::string m_lastError;
};
