#pragma once

// A world for the panes' tests: a real collection in a temporary home, and a pane host that
// records what the panes ask of the main window.

#include "covdatabase.h"
#include "cpanehost.h"
#include "memorysettingsbackend.h"
#include "tempdir.h"

#include <QObject>
#include <QTimer>

#include <filesystem>
#include <string>
#include <vector>

class TestPaneHost final : public QObject, public CPaneHost {
public:
    // The database reports a failed save as the main window has it do: a queued call to its dialog.
    explicit TestPaneHost(COVDatabase& database) : m_database(database) {
        m_database.SetSaveErrorCallback([this] {
            QMetaObject::invokeMethod(
                this, [this] { ++saveErrorDialogs; }, Qt::QueuedConnection);
        });
    }
    ~TestPaneHost() override { m_database.SetSaveErrorCallback(nullptr); }

    COVDatabase& Database() override { return m_database; }
    SettingsBackend& Settings() override { return m_settings; }
    QString GetSelectedCategory() const override { return selectedCategory; }
    void PostRefreshPanes() override { ++refreshRequests; }
    void SelectPane(int pane) override { selectedPanes.push_back(pane); }
    void AddDroppedFiles(const QStringList&, const QString&) override {}
    void SetWallpaper(const COVWallpaperPath&, std::function<void(bool)> done) override { done(false); }
    // Answers later, as the main window does once its worker has composed the wallpaper.
    void RefreshWallpaper(std::function<void(bool)> done) override {
        ++refreshWallpaperCalls;
        QTimer::singleShot(0, this, [done = std::move(done)] { done(true); });
    }
    void OpenHelp(int contextId) override { helpTopics.push_back(contextId); }
    void SetProfileMenuEnabled(bool) override {}

    QString selectedCategory;
    int refreshRequests = 0;
    int refreshWallpaperCalls = 0;
    int saveErrorDialogs = 0;
    std::vector<int> selectedPanes;
    std::vector<int> helpTopics;

private:
    COVDatabase& m_database;
    MemorySettingsBackend m_settings;
};

// A collection with All Categories, "Default" and the categories asked for, saved.
struct PaneWorld {
    explicit PaneWorld(const std::vector<std::string>& categories = {}) : host(database) {
        database.Initialize();
        database.LoadCollection();
        for (const std::string& name : categories)
            database.AddCategory(name);
        database.SaveAll();
    }

    std::filesystem::path ProfileFolder() const {
        return std::filesystem::path(database.GetProfilesFolder()) / database.GetCurrentProfile();
    }
    // The collection as a fresh load reads it from the data files.
    COVDatabase LoadFromDisk() const {
        COVDatabase fresh;
        fresh.Initialize();
        fresh.LoadCollection();
        return fresh;
    }
    // Makes every later save of the categories fail: a folder stands where the file goes.
    void BlockCategoriesFile() {
        std::filesystem::remove(ProfileFolder() / "Categories.dat");
        std::filesystem::create_directories(ProfileFolder() / "Categories.dat" / "keep");
    }

    IsolatedHome home;
    COVDatabase database;
    TestPaneHost host;
};
