#pragma once

#include "cguiextdialogbackground.h"
#include "cguiextfont.h"
#include "covwallpaperpath.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class BackgroundTask;
class CGUIExtButton;
class CGUIExtListCtrl;
class COVDatabase;
class QLabel;
class QProgressBar;

// "Clean Wallpaper List": on "Clean Now", removes from the collection every wallpaper file and
// folder that no longer exists, in all categories, saves, and lists what it removed (a path filed
// in several categories once). The paths are looked at on a worker thread with a progress bar, so a
// large collection on a slow or absent network share never freezes the window. Closing the dialog
// meanwhile removes nothing and never waits for the check: the check owns what it writes, and its
// late result is dropped.
class CCleanWallpaperListDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CCleanWallpaperListDialog(COVDatabase& database, QWidget* parent = nullptr);
    ~CCleanWallpaperListDialog() override;

    // Whether a check is running.
    bool IsCleaning() const;
    // How the check looks at one reference: whether its file or folder exists (by default, on disk).
    void SetPathCheck(std::function<bool(const COVWallpaperPath&)> exists) { m_exists = std::move(exists); }

public slots:
    // Closing stops a running check; nothing is removed then.
    void done(int result) override;

signals:
    // Something was removed and saved: the panes should show the collection again.
    void collectionChanged();
    // A check has ended and its outcome is shown.
    void cleaned();
    // The Help button or F1: the help page at helpContext.
    void helpRequested(int helpContext);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnCleanNow();
    void OnChecked(bool complete);
    void ShowRemoved(std::vector<COVWallpaperPath> removed);

    COVDatabase& m_database;
    CGUIExtDialogBackground m_background;
    CGUIExtFont m_statusFont;
    QLabel* m_status;
    CGUIExtListCtrl* m_list;
    QProgressBar* m_progress;
    CGUIExtButton* m_cleanNow;
    CGUIExtButton* m_help;
    CGUIExtButton* m_close;
    BackgroundTask* m_task;
    std::function<bool(const COVWallpaperPath&)> m_exists;
    // The running check's copy of the list and what it found missing; shared with the check, which
    // may outlive the dialog.
    struct Check {
        std::vector<COVWallpaperPath> paths;
        std::vector<COVWallpaperPath> missing;
    };
    std::shared_ptr<Check> m_check;
};
