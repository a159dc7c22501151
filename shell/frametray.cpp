/*
 * Keeps the tray icon and status bar telling the state of the wallpaper work. The tooltip starts
 * with the window title and adds lines for a disabled automatic change, the work's last failure
 * and the sources status. ShowWorkFailure refreshes the tooltip and status bar, and raises a write
 * failure only once. The icon's activation runs m_trayDefaultItem, which is cached from the
 * settings by SetTrayDefaultItem.
 */
#include "cmainframe.h"

#include "programtranslations.h"
#include "resourceicon.h"
#include "resourceids.h"
#include "settingstable.h"
#include "trayicon.h"
#include "usermessages.h"
#include "wallpaperwork.h"

#include <QMessageBox>
#include <QStatusBar>

// The tray icon, and what it and the status bar tell of the wallpaper work.

namespace {

// Translated where it is used, in TrayToolTip. The leading line break puts it below the title.
const char kAutoChangeOffToolTip[] =
    QT_TRANSLATE_NOOP("CMainFrame", "\n(AUTOMATIC WALLPAPER UPDATE IS DISABLED)");

} // namespace

void CMainFrame::SetTrayDefaultItem() {
    m_trayDefaultItem = TrayDefaultCommand();
}

int CMainFrame::TrayDefaultCommand() const {
    // A setting of 1 makes the tray default show the window; any other value changes the
    // wallpaper.
    return Read(m_services.settings, kTrayIconDoubleClick) == 1 ? CommandId::ShowWindow
                                                                : CommandId::ChangeDesktopWallpaper;
}

QString CMainFrame::TrayToolTip() const {
    QString text = windowTitle();
    if (Read(m_services.settings, kAutoChange) == 0)
        text += tr(kAutoChangeOffToolTip);
    if (const std::string& failure = m_work->LastFailure(); !failure.empty())
        text += QLatin1Char('\n') + CoreText(failure);
    if (!m_sourcesStatus.isEmpty())
        text += '\n' + m_sourcesStatus;
    return text;
}

void CMainFrame::ShowWorkFailure() {
    const std::string& failure = m_work->LastFailure();
    statusBar()->showMessage(failure.empty() ? tr("Ready") : CoreText(failure));
    if (m_trayIcon)
        m_trayIcon->SetToolTip(TrayToolTip());
    const std::string& writeFailure = m_work->LastWriteFailure();
    // A write failure is told once. An empty or repeated text shows no box, but it still updates
    // m_toldWriteFailure. So failure X, then none, then X again shows X twice, while X followed by
    // X shows it once.
    if (writeFailure.empty() || writeFailure == m_toldWriteFailure) {
        m_toldWriteFailure = writeFailure;
        return;
    }
    m_toldWriteFailure = writeFailure;
    // Not waited for: an automatic change goes on while the message is open.
    auto* box =
        new QMessageBox(QMessageBox::Warning, windowTitle(), CoreText(writeFailure), QMessageBox::Ok, this);
    // The box deletes itself on close, since no pointer to it is kept.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

void CMainFrame::CreateTrayIcon() {
    // The activation callback reads m_trayDefaultItem each time it fires, so a later
    // SetTrayDefaultItem takes effect without remaking the icon.
    m_trayIcon = std::make_unique<TrayIcon>(
        ApplicationIcon(), [this](QMenu* menu) { FillTrayMenu(menu); },
        [this] { RunCommand(m_trayDefaultItem); });
    m_trayIcon->SetToolTip(TrayToolTip());
    m_trayIcon->Show();
}
