#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class COVDatabase;
class SettingsBackend;
struct COVWallpaperPath;

// What the category tree and the right-hand panes need of the main window. The main window
// implements it; tests give a recording stand-in.
class CPaneHost {
public:
    virtual ~CPaneHost() = default;

    // The collection. Saving it reports a failure through the main window's save-error dialog.
    virtual COVDatabase& Database() = 0;
    virtual SettingsBackend& Settings() = 0;

    // The category selected in the tree: empty for the root ("All Categories") or no selection.
    virtual QString GetSelectedCategory() const = 0;
    // Asks for the visible pane to be reloaded (queued, never reloads inside the caller).
    virtual void PostRefreshPanes() = 0;
    // Shows pane number pane in the right-hand view.
    virtual void SelectPane(int pane) = 0;

    // Adds dropped files and folders to category as the desktop's file manager hands them over:
    // folders as folder entries, images by extension, everything else skipped. Nothing is added
    // when category is empty. Saves and asks for the panes to be reloaded.
    virtual void AddDroppedFiles(const QStringList& localPaths, const QString& category) = 0;

    // Puts wallpaper on the desktop through the application's change machinery (one change at a
    // time, composed off the user-interface thread); done receives whether the desktop took it.
    virtual void SetWallpaper(const COVWallpaperPath& wallpaper, std::function<void(bool shown)> done) = 0;
    // Composes the wallpaper now shown again with the stored settings and effects.
    virtual void RefreshWallpaper(std::function<void(bool shown)> done) = 0;

    // Opens the help page at the topic of contextId (HelpContext in resourceids.h).
    virtual void OpenHelp(int contextId) = 0;

    // Cleared while a category prompt or question is open, so that no profile switch reloads the
    // collection under it.
    virtual void SetProfileMenuEnabled(bool enabled) = 0;
};
