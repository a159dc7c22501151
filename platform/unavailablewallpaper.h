#pragma once

#include "basicdesktopwallpaper.h"

#include <utility>

// Stands in when no backend fits the session: every call fails with the reason it was made with.
class UnavailableWallpaper final : public BasicDesktopWallpaper {
public:
    explicit UnavailableWallpaper(std::string reason)
        : BasicDesktopWallpaper("none"), m_reason(std::move(reason)) {}

    bool apply(const std::string&) override { return fail(QString::fromStdString(m_reason)); }
    bool remove() override { return fail(QString::fromStdString(m_reason)); }

private:
    std::string m_reason;
};
