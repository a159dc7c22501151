#pragma once

#include "cguiextdialogbackground.h"
#include "cguiextfont.h"

#include <QDialog>

#include <atomic>
#include <cstddef>
#include <functional>

class BackgroundTask;
class CGUIExtButton;
class CGUIExtToolTipCtrl;
class Clock;
class COVDatabase;
class QLabel;
class QLineEdit;
class QProgressDialog;
class SettingsBackend;

// "Backup/Restore Data": copies the whole data folder (marker file, every profile) into a new
// time-stamped folder inside a chosen target folder, or copies such a folder back over the data
// folder and reopens the collection. Copies run on a worker thread behind a progress dialog that
// can cancel them. A backup keeps symbolic links as links and never follows them; two backups in
// the same second get folders of their own. A restore replaces each data file in one rename, so
// even a restore that fails part-way leaves every data file whole, the old one or the restored one.
class CBackupRestoreDataDialog final : public QDialog {
    Q_OBJECT

public:
    CBackupRestoreDataDialog(COVDatabase& database, SettingsBackend& settings, const Clock& clock,
                             QWidget* parent = nullptr);
    ~CBackupRestoreDataDialog() override;

public slots:
    // Does not close while a copy runs.
    void done(int result) override;

signals:
    // A restore has reopened the collection (the stored profile is current again): the tree and
    // the panes should show it.
    void dataRestored();
    // A backup or restore has ended and its outcome was shown.
    void copyFinished(bool ok);
    // The Help button or F1: the help page at helpContext.
    void helpRequested(int helpContext);

private:
    // A folder picked by the user, starting at the last folder used; empty when cancelled.
    QString ChooseFolder(const QString& title);
    void OnChooseTarget();
    void OnExplore();
    void OnMakeBackup();
    void OnRestoreBackup();
    // Runs work behind the progress dialog; finished gets its result on this thread.
    void StartCopy(const QString& label, std::function<bool(const std::function<bool(size_t)>&)> work,
                   std::function<void(bool ok)> finished);
    void OnCopyFinished(bool ok);
    void OnBackupFinished(bool ok, const QString& name);
    void OnRestoreFinished(bool ok);
    void SetTargetFolder(const QString& folder);
    // The buttons that start something, and Close, are off while a copy runs.
    void SetButtonsEnabled(bool enabled);

    COVDatabase& m_database;
    SettingsBackend& m_settings;
    const Clock& m_clock;
    CGUIExtDialogBackground m_background;
    CGUIExtFont m_statusFont;
    QLineEdit* m_target;
    CGUIExtButton* m_browse;
    CGUIExtButton* m_explore;
    QLabel* m_status;
    CGUIExtButton* m_makeBackup;
    CGUIExtButton* m_restore;
    CGUIExtButton* m_help;
    CGUIExtButton* m_close;
    CGUIExtToolTipCtrl* m_toolTips;
    BackgroundTask* m_task;
    QProgressDialog* m_progress = nullptr;
    // The number of files of the running copy, once its worker has counted them.
    std::atomic<size_t> m_total = 0;
    std::function<void(bool ok)> m_finished;
};
