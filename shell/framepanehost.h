/*
 * Declares the CPaneHost that the main window gives its tree and panes, built over the frame and
 * three shared services.
 */
#pragma once

#include "cpanehost.h"

class CMainFrame;
class COVDatabase;
class SettingsBackend;
class WallpaperWork;

// The main window as the category tree and the right-hand panes see it.
class FramePaneHost final : public CPaneHost {
public:
    FramePaneHost(CMainFrame& frame, COVDatabase& database, SettingsBackend& settings, WallpaperWork& work);

    // Handed out directly, so a pane changes the same database and settings that the frame uses.
    COVDatabase& Database() override { return m_database; }
    SettingsBackend& Settings() override { return m_settings; }
    QString GetSelectedCategory() const override;
    void PostRefreshPanes() override;
    void SelectPane(int pane) override;
    void AddDroppedFiles(const QStringList& localPaths, const QString& category) override;
    // done is passed on to the wallpaper work, which reports through it whether the wallpaper was
    // shown.
    void SetWallpaper(const COVWallpaperPath& wallpaper, std::function<void(bool shown)> done) override;
    void RefreshWallpaper(std::function<void(bool shown)> done) override;
    void SetProfileMenuEnabled(bool enabled) override;
    void OpenHelpPage(int contextId) override;
    PaneWebLinks WebLinks() const override;
    void OpenWebPage(const QString& address) override;

private:
    // These are references the host never owns; its lifetime is bounded by theirs.
    CMainFrame& m_frame;
    COVDatabase& m_database;
    SettingsBackend& m_settings;
    WallpaperWork& m_work;
};
