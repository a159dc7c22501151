/*
 * Runs each of the program's modal dialogs from its command id, then redoes whatever the dialog
 * may have changed in the window. Each case builds its dialog on the stack around the shared
 * services and wires the dialog's signals to the frame. It then blocks in exec(), and the dialog
 * is destroyed at the end of its block. An id with no case does nothing.
 */
#include "cmainframe.h"

#include "caboutdialog.h"
#include "cbackuprestoredatadialog.h"
#include "ccategoryview.h"
#include "ccleanwallpaperlistdialog.h"
#include "cgeneralsettingsdialog.h"
#include "cmanageuserprofilesdialog.h"
#include "covdatabase.h"
#include "cscheduledialog.h"
#include "desktoplinks.h"
#include "lockscreenwallpaper.h"
#include "resourceids.h"
#include "sourcefetchservice.h"

using namespace CommandId;

// The commands that open one of the program's modal dialogs, and what the window redoes after them.
void CMainFrame::OpenDialog(int id) {
    switch (id) {
    case About: {
        CAboutDialog about(this);
        about.exec();
        break;
    }
    case ManageScheduleSequences: {
        CScheduleDialog schedule(m_services.settings, this);
        schedule.exec();
        break;
    }
    case ManageUserProfiles: {
        // The current profile changes only through the dialog while it is open.
        SetProfileMenuEnabled(false);
        CManageUserProfilesDialog dialog(m_services.database, m_services.settings, this);
        // A reloaded profile brings its own categories and wallpapers, so the tree is filled again
        // before the panes are refreshed from it.
        connect(&dialog, &CManageUserProfilesDialog::currentProfileReloaded, this, [this] {
            m_categoryView->FillTree();
            RefreshPanes();
        });
        dialog.exec();
        SetProfileMenuEnabled(true);
        break;
    }
    case GeneralSettings: {
        MonitorChoices monitors{m_services.database.Changer().Screen, &m_services.database};
        CGeneralSettingsDialog dialog(m_services.settings, this, std::move(monitors), m_sources);
        // When ChecksVersions() is false, the page for new versions is taken out before the dialog
        // shows, in step with the hidden menu command.
        if (!ChecksVersions())
            dialog.RemovePage(QStringLiteral("newVersionsPage"));
        dialog.SetLockScreenUnavailable(LockScreenUnavailableReason(m_services.settings));
        connect(&dialog, &CGeneralSettingsDialog::helpRequested, this,
                [](int context) { OpenHelpPage(context); });
        // The tray's double-click command is cached in m_trayDefaultItem. After an accepted dialog
        // it is read again from the settings, which the dialog may have changed.
        if (dialog.exec() == QDialog::Accepted)
            SetTrayDefaultItem();
        break;
    }
    case CleanWallpaperList: {
        CCleanWallpaperListDialog dialog(m_services.database, this);
        connect(&dialog, &CCleanWallpaperListDialog::helpRequested, this,
                [](int context) { OpenHelpPage(context); });
        // The connection is queued, so the panes refresh from the dialog's event loop once the
        // emitting code has returned, not in the middle of it.
        connect(&dialog, &CCleanWallpaperListDialog::collectionChanged, this, &CMainFrame::RefreshPanes,
                Qt::QueuedConnection);
        dialog.exec();
        break;
    }
    case BackupRestoreData: {
        CBackupRestoreDataDialog dialog(m_services.database, m_services.settings, m_services.clock, this);
        connect(&dialog, &CBackupRestoreDataDialog::helpRequested, this,
                [](int context) { OpenHelpPage(context); });
        // A restore can replace the data behind both views, so the tree is rebuilt as well as the
        // panes.
        connect(&dialog, &CBackupRestoreDataDialog::dataRestored, this, [this] {
            m_categoryView->FillTree();
            RefreshPanes();
        });
        dialog.exec();
        break;
    }
    default:
        break;
    }
}
