#pragma once

// A main window stand-in for the panes' tests: a real collection in a temporary home, and a record
// of everything the panes asked of the window.

#include "ccategoryview.h"
#include "cdefaultview.h"
#include "covdatabase.h"
#include "cpanehost.h"
#include "memorysettingsbackend.h"
#include "tempdir.h"

#include <QStringList>

#include <string>
#include <utility>
#include <vector>

class RecordingPaneHost final : public CPaneHost {
public:
    RecordingPaneHost() {
        database.Initialize();
        database.LoadCollection(); // "All Categories" and "Default"
    }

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
        droppedFiles.emplace_back(localPaths, category);
    }
    void SetWallpaper(const COVWallpaperPath& wallpaper, std::function<void(bool)> done) override {
        wallpapersSet.push_back(wallpaper);
        done(true);
    }
    void RefreshWallpaper(std::function<void(bool)> done) override {
        ++wallpaperRefreshes;
        done(true);
    }
    void SetProfileMenuEnabled(bool enabled) override { profileMenuEnabled = enabled; }
    void OpenHelpPage(int contextId) override { helpContexts << contextId; }
    PaneWebLinks WebLinks() const override { return links; }
    void OpenWebPage(const QString& address) override { webPages << address; }

    // The categories (root left out) and wallpaper paths as a fresh load finds them on disk.
    std::vector<std::string> SavedCategories() const {
        COVDatabase saved;
        saved.Initialize();
        saved.LoadCollection();
        std::vector<std::string> names;
        for (const COVCategory& category : saved.Categories()) {
            if (!category.Name.empty())
                names.push_back(category.Name);
        }
        return names;
    }
    std::vector<COVWallpaperPath> SavedPaths() const {
        COVDatabase saved;
        saved.Initialize();
        saved.LoadCollection();
        return saved.WallpaperPaths();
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
    std::vector<std::pair<QStringList, QString>> droppedFiles;
    std::vector<COVWallpaperPath> wallpapersSet;
    int wallpaperRefreshes = 0;
    bool profileMenuEnabled = true;
    QList<int> helpContexts;
    QStringList webPages;
};
