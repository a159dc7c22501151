#pragma once

#include "covdatabase.h"
#include "cpanehost.h"
#include "settingsbackend.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

// The main window as the panes see it, over a real collection and settings: it answers with the
// category a test selects and records every request, keeping the callbacks of wallpaper changes
// so that a test decides when and how each change ends.
class RecordingPaneHost final : public CPaneHost {
public:
    struct Drop {
        QStringList paths;
        QString category;
    };

    RecordingPaneHost(COVDatabase& database, SettingsBackend& settings)
        : m_database(database), m_settings(settings) {}

    COVDatabase& Database() override { return m_database; }
    SettingsBackend& Settings() override { return m_settings; }
    QString GetSelectedCategory() const override { return selectedCategory; }
    void PostRefreshPanes() override { ++refreshRequests; }
    void SelectPane(int pane) override { selectedPanes.push_back(pane); }
    void AddDroppedFiles(const QStringList& localPaths, const QString& category) override {
        drops.push_back({localPaths, category});
    }
    void SetWallpaper(const COVWallpaperPath& wallpaper, std::function<void(bool shown)> done) override {
        wallpapers.push_back(wallpaper);
        pendingChanges.push_back(std::move(done));
    }
    void RefreshWallpaper(std::function<void(bool shown)> done) override {
        ++wallpaperRefreshes;
        pendingChanges.push_back(std::move(done));
    }
    void OpenHelp(int contextId) override { helpContexts.push_back(contextId); }
    void SetProfileMenuEnabled(bool enabled) override { profileMenuStates.push_back(enabled); }

    // Ends the oldest change still running with shown.
    void FinishChange(bool shown) {
        std::function<void(bool)> done = std::move(pendingChanges.front());
        pendingChanges.erase(pendingChanges.begin());
        done(shown);
    }

    QString selectedCategory;
    int refreshRequests = 0;
    std::vector<int> selectedPanes;
    std::vector<Drop> drops;
    std::vector<COVWallpaperPath> wallpapers;
    int wallpaperRefreshes = 0;
    std::vector<std::function<void(bool)>> pendingChanges;
    std::vector<int> helpContexts;
    std::vector<bool> profileMenuStates;

private:
    COVDatabase& m_database;
    SettingsBackend& m_settings;
};
