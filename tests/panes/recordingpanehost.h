#pragma once

// A main window stand-in for the panes' tests: a real collection in a temporary home, and a record
// of everything the panes asked of the window.

#include "ccategoryview.h"
#include "cdefaultview.h"
#include "covdatabase.h"
#include "cpanehost.h"
#include "memorysettingsbackend.h"
#include "tempdir.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <filesystem>

#include <string>
#include <utility>
#include <vector>

class RecordingPaneHost final : public QObject, public CPaneHost {
public:
    struct Drop {
        QStringList paths;
        QString category;
    };

    // A collection of "All Categories", "Default" and the categories asked for, saved.
    explicit RecordingPaneHost(const std::vector<std::string>& categories = {}) {
        database.Initialize();
        database.LoadCollection();
        for (const std::string& name : categories)
            database.AddCategory(name);
        if (!categories.empty())
            database.SaveAll();
        // A failed save is reported as the main window has it: a queued call to its dialog.
        database.SetSaveErrorCallback([this] {
            QMetaObject::invokeMethod(
                this, [this] { ++saveErrorDialogs; }, Qt::QueuedConnection);
        });
    }
    ~RecordingPaneHost() override { database.SetSaveErrorCallback(nullptr); }

    COVDatabase& Database() override { return database; }
    SettingsBackend& Settings() override { return settings; }
    QString GetSelectedCategory() const override {
        return tree ? tree->GetSelectedCategory() : selectedCategory;
    }
    void PostRefreshPanes() override { ++refreshes; }
    void SelectPane(int pane) override {
        selectedPanes << pane;
        if (view)
            view->SelectPane(pane);
    }
    void AddDroppedFiles(const QStringList& localPaths, const QString& category) override {
        drops.push_back({localPaths, category});
    }
    // Keeps the callback, so that a test decides when and how the change ends (FinishChange).
    void SetWallpaper(const COVWallpaperPath& wallpaper, std::function<void(bool)> done) override {
        wallpapersSet.push_back(wallpaper);
        pendingChanges.push_back(std::move(done));
    }
    // Answers later, as the main window does once its worker has composed the wallpaper.
    void RefreshWallpaper(std::function<void(bool)> done) override {
        ++wallpaperRefreshes;
        QTimer::singleShot(0, this, [done = std::move(done)] { done(true); });
    }
    void SetProfileMenuEnabled(bool enabled) override { profileMenuEnabled = enabled; }
    void OpenHelpPage(int contextId) override { helpContexts << contextId; }
    PaneWebLinks WebLinks() const override { return links; }
    void OpenWebPage(const QString& address) override { webPages << address; }

    // Ends the oldest wallpaper change still running with shown.
    void FinishChange(bool shown) {
        std::function<void(bool)> done = std::move(pendingChanges.front());
        pendingChanges.erase(pendingChanges.begin());
        done(shown);
    }

    // The categories (root left out) and wallpaper paths as a fresh load finds them on disk.
    std::vector<std::string> SavedCategories() const {
        const COVDatabase saved = LoadFromDisk();
        std::vector<std::string> names;
        for (const COVCategory& category : saved.Categories()) {
            if (!category.Name.empty())
                names.push_back(category.Name);
        }
        return names;
    }
    std::vector<COVWallpaperPath> SavedPaths() const { return LoadFromDisk().WallpaperPaths(); }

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
    MemorySettingsBackend settings;
    PaneWebLinks links{"https://gallery.example/", "https://example.org/product/tutorials/"};
    // The tree that answers GetSelectedCategory; without one, selectedCategory does.
    const CCategoryView* tree = nullptr;
    QString selectedCategory;
    // The view that SelectPane switches, when set.
    CDefaultView* view = nullptr;

    int refreshes = 0;
    QList<int> selectedPanes;
    std::vector<Drop> drops;
    std::vector<COVWallpaperPath> wallpapersSet;
    std::vector<std::function<void(bool)>> pendingChanges;
    int wallpaperRefreshes = 0;
    bool profileMenuEnabled = true;
    int saveErrorDialogs = 0;
    QList<int> helpContexts;
    QStringList webPages;
};
