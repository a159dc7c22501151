#pragma once

#include "cguiextdialogbackground.h"
#include "cguiextfont.h"
#include "covwallpaperpath.h"

#include <QDialog>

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
// large collection on a slow or absent network share never freezes the window; closing the dialog
// meanwhile removes nothing.
class CCleanWallpaperListDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CCleanWallpaperListDialog(COVDatabase& database, QWidget* parent = nullptr);
    ~CCleanWallpaperListDialog() override;

    // Whether a check is running.
    bool IsCleaning() const;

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
    // The copy of the list being checked, and what the check found missing.
    std::vector<COVWallpaperPath> m_checked;
    std::vector<COVWallpaperPath> m_missing;
};
