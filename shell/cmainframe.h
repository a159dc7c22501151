#pragma once

#include "collectionpathedit.h"
#include "commandmessage.h"
#include "pluginhost.h"
#include "wallpaperwork.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CCategoryView;
class CDefaultView;
class CPaneHost;
class Clock;
class COVDatabase;
class DesktopWallpaper;
class FileProbe;
class FramePaneHost;
class QAction;
class QMenu;
class QTimer;
class RandomSource;
class SourceFetchService;
class SettingsBackend;
class TrayIcon;

// What the main window works with, given by the application (and by tests).
struct FrameServices {
    COVDatabase& database;
    SettingsBackend& settings;
    const Clock& clock;
    RandomSource& random;
    DesktopWallpaper& desktop;
    // Folders searched for the plug-in libraries, in order.
    QStringList pluginFolders;
    // Whether the desktop has a system tray at the start; without one the program is reached by
    // starting it again, and a tray that comes later gets the icon.
    bool trayAvailable = true;
    // The primary screen's size in device pixels; empty: read it from the screen.
    std::function<bool(int& width, int& height)> readScreenSize;
};

// Tick and enable state of one command.
struct CommandState {
    bool visible = true;
    bool enabled = true;
    bool checkable = false;
    bool checked = false;
};

// The program's only top-level window: menus, toolbar, status bar, the category tree and the pane
// host, the tray icon, the three timers, the wallpaper change on a worker thread and the plug-ins.
// Closing it hides it in the tray, or without a tray leaves the program running in the background;
// Exit ends the program.
class CMainFrame final : public QMainWindow {
    Q_OBJECT

public:
    explicit CMainFrame(FrameServices services, QWidget* parent = nullptr);
    ~CMainFrame() override;

    void SetStartedAtLogon(bool startedAtLogon) { m_startedAtLogon = startedAtLogon; }
    // Loads the collection, possibly changes the wallpaper, creates the tray icon, shows the window
    // (unless started at log-on, which without a tray says once in a desktop notification that the
    // program runs) and starts the timers. Run once.
    void SetUpFrame();

    // Carries out a command of the menus, toolbar or tray by id (profile entries included).
    void RunCommand(int id);
    CommandState StateOf(int id) const;
    // The menu bar's and toolbar's action of a command; nullptr for ids without one.
    QAction* Action(int id) const;
    // A fresh tray menu, as shown at a right click.
    std::unique_ptr<QMenu> BuildTrayMenu();
    // Fills the tray menu about to show, its states brought up to date; they follow what is learned
    // while it shows.
    void FillTrayMenu(QMenu* menu);
    // The tray's default command: 32801 shows the window, 33121 changes the wallpaper.
    int TrayDefaultCommand() const;
    // What a double click on the tray icon runs: TrayDefaultCommand as read when the tray icon was
    // made or the general settings were last confirmed.
    int TrayDefaultItem() const { return m_trayDefaultItem; }
    QString TrayToolTip() const;

    // Shows the wallpaper setting's way: removes the wallpaper, or starts an (unforced) change.
    void UpdateDesktop();
    // "Change Desktop Wallpaper". When report is given it receives the outcome, and the empty-list
    // message is left to it instead of a message box.
    void ChangeDesktopWallpaper(std::function<void(const ChangeReport&)> report = {});
    // "Previous Wallpaper". When report is given it receives the outcome, and the message that there
    // is no previous wallpaper is left to it instead of a message box.
    void PreviousWallpaper(std::function<void(const PreviousReport&)> report = {});
    // Composes the current wallpaper again (after a running change when one runs); done, when given,
    // receives whether the desktop took it and, if not, why.
    void RefreshWallpaper(std::function<void(bool shown, const std::string& error)> done = {});
    // Makes the profile the current one, as its menu entry does, and shows the wallpaper the
    // setting's way; done, when given, receives false when the profile could not be loaded. Asked for
    // while a change runs, the switch waits for it, so that the change ends in its own profile.
    void SwitchToProfile(const std::string& name, std::function<void(bool loaded)> done = {});
    // What a wallpaper's removal hands back: why it could not be taken out (nothing when it was), as
    // a message still to be put into words, and the outcome of the change that followed.
    using RemovalDone =
        std::function<void(const std::optional<CommandMessage>& failure, const ChangeReport&)>;
    // "Don't Show This Wallpaper Again": once no change runs, the wallpaper shown leaves the rotation
    // of the profile (ExcludeWallpaperPicture) and the next one is shown. done, when given, receives
    // how it went; without it a failure shows in a message box.
    void ExcludeCurrentWallpaper(RemovalDone done = {});
    // "Move This Wallpaper to Trash" for the picture at path, which the user was asked about: once no
    // change runs, and only while it is still the wallpaper shown, it goes to the trash
    // (TrashWallpaperPicture) and the next one is shown. done as for ExcludeCurrentWallpaper.
    void TrashWallpaper(const std::string& path, RemovalDone done = {});
    // "orviascape add" and "remove" carried out on this copy's collection (AddCollectionPaths,
    // RemoveCollectionPaths); the panes show the result.
    CollectionPathEdit AddWallpaperPaths(const std::vector<std::string>& paths, const std::string& category);
    CollectionPathEdit RemoveWallpaperPaths(const std::vector<std::string>& paths);
    // Exit: stops the timers, waits for a running change, frees the plug-ins, saves the layout and
    // closes for good. closed, when given, is called just before the window closes. Every way out
    // (the close box meanwhile included) ends after the running change, with its result stored.
    void Exit(std::function<void()> closed = {});
    // Exit for a session that ends without giving the event loop back: the running change is
    // finished here and now, then the window closes as Exit closes it.
    void ExitNow();
    // What Exit keeps, kept now without ending (the session asks its programs to save): the running
    // change's result and the layout.
    void SaveSession();
    // Brings the window up: centred when hidden, restored when minimised.
    void ShowFrameWindow();
    // The primary screen may have changed size: recompose the current wallpaper when it has.
    void OnScreenChanged();
    // The frame's timer handler: 1001 rotation, 1002 new-wallpaper check, 1003 version check.
    void OnTimer(int timerId);
    bool IsTimerActive(int timerId) const;
    bool IsChangeRunning() const;
    bool IsProfileMenuEnabled() const { return m_profileMenuEnabled; }
    void SetProfileMenuEnabled(bool enabled);
    PluginHost& Plugins() { return m_plugins; }
    // Whether this build checks for new versions: it has an address to check at and the version-check
    // plug-in. Without, "Check For New Versions" and the "New Versions" settings page are not shown
    // and no daily check runs.
    bool ChecksVersions() const;
    // The online sources' fetches.
    SourceFetchService& Sources() { return *m_sources; }
    CCategoryView& CategoryView() const { return *m_categoryView; }
    // The window as the tree and the panes reach it.
    CPaneHost& PaneHost();
    CDefaultView& DefaultView() { return *m_defaultView; }

    // Called by name from the plug-ins and the collection.
    Q_INVOKABLE void UnloadDLL(quintptr handle);
    Q_INVOKABLE void OnSaveError();
    Q_INVOKABLE void RefreshPanes();
    Q_INVOKABLE void SelectPane(int pane);

signals:
    // A change or refresh started on the worker has ended.
    void wallpaperWorkFinished();
    // The window closed for good; the application ends.
    void exited();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void AddMenuEntries(QMenu* menu, std::span<const int> ids, bool tray);
    void FillProfilesMenu(QMenu* menu);
    void UpdateCommandStates();
    // Brings the entries of the tray menu last filled to the shared actions' states.
    void UpdateTrayMenuStates();
    // Asks, off this thread, whether the current wallpaper's file is still there.
    void LearnCurrentFile();
    void SetRotationTimer(bool running);
    void StopTimers();
    void FinishExit();
    void RestoreLayout();
    // Without a stored layout: centred on the screen's available area, as large as showing every
    // pane without scrolling needs, but never larger than that area.
    void PlaceFirstWindow();
    // The category tree's width in a window that has no layout of the user's yet.
    static int FirstTreeWidth(const CCategoryView& tree);
    void SaveLayout();
    void SetTrayDefaultItem();
    // Tells in the status bar and the tray's tooltip why the wallpaper work failed, and in a message
    // once when a file of the profile could not be written.
    void ShowWorkFailure();
    void CreateTrayIcon();
    // Opens the modal dialog of command id, if it has one.
    void OpenDialog(int id);
    // Asks the user whether the wallpaper shown goes to the trash, naming its file, and moves it.
    void AskToTrashCurrentWallpaper();
    // Runs work now when no change runs, otherwise once the wallpaper machinery is idle.
    void WhenNoChangeRuns(std::function<void()> work);
    // Takes the wallpaper out of the rotation by remove, then shows the next one; see
    // ExcludeCurrentWallpaper.
    void RemoveAndChange(const std::function<std::optional<CommandMessage>()>& remove, RemovalDone done);

    FrameServices m_services;
    bool m_startedAtLogon = false;
    bool m_closing = false;
    bool m_closed = false;
    // A window never shown has no layout of the user's to keep: it saves none.
    bool m_everShown = false;
    bool m_profileMenuEnabled = true;
    int m_trayDefaultItem = 0;
    WallpaperWork* m_work;
    PluginHost m_plugins;
    bool m_exitPending = false;
    std::vector<std::function<void()>> m_exitWaiters;
    // The profile file failure last told in a message, so that it is told once.
    std::string m_toldWriteFailure;

    std::unique_ptr<FramePaneHost> m_paneHost;
    CCategoryView* m_categoryView;
    CDefaultView* m_defaultView;
    std::map<int, QAction*> m_actions;
    QTimer* m_rotationTimer;
    QTimer* m_newWallpaperTimer;
    QTimer* m_versionTimer;
    std::unique_ptr<TrayIcon> m_trayIcon;
    QPointer<QMenu> m_trayMenu;
    FileProbe* m_currentFile;
    SourceFetchService* m_sources;
    // What the online sources' fetch is doing, for the tray's tooltip; empty when none runs.
    QString m_sourcesStatus;
};
