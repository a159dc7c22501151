#include "cgeneralsettingspagegeneral.h"

#include "autostartentry.h"
#include "cguiextfont.h"
#include "installedautostartentry.h"
#include "settingstable.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char kAutostartNotWritten[] = QT_TRANSLATE_NOOP(
    "CGeneralSettingsPageGeneral", "Orviascape could not be set to start at log on: the file \"%1\" could "
                                   "not be written.");
const char kAutostartNotRemoved[] = QT_TRANSLATE_NOOP(
    "CGeneralSettingsPageGeneral", "Orviascape could not be kept from starting at log on: the file \"%1\" "
                                   "could not be removed.");

template <typename Button> Button* MakeButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new Button(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

CGeneralSettingsPageGeneral::CGeneralSettingsPageGeneral(SettingsBackend& settings, QWidget* parent)
    : CPrefPageBaseDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("generalPage"));
    auto* general = new QGroupBox(tr("General"), this);
    general->setObjectName(QStringLiteral("generalGroup"));
    m_startAtLogon = MakeButton<QCheckBox>(tr("Start at Windows log on"), "startAtLogon", general);
    m_autoClose = MakeButton<QCheckBox>(
        tr("Change desktop wallpaper at Windows log on and close the application"), "autoClose", general);
    m_changeOnStartup =
        MakeButton<QCheckBox>(tr("Change desktop wallpaper on starts up"), "changeOnStartup", general);
    m_resizeOnResolution = MakeButton<QCheckBox>(
        tr("Resize desktop wallpaper when the screen resolution is modified"), "resizeOnResolution", general);
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(m_startAtLogon);
    auto* autoCloseRow = new QHBoxLayout;
    // Indented under the choice it depends on.
    autoCloseRow->addSpacing(20);
    autoCloseRow->addWidget(m_autoClose);
    generalLayout->addLayout(autoCloseRow);
    generalLayout->addWidget(m_changeOnStartup);
    generalLayout->addWidget(m_resizeOnResolution);
    MakeGroupCaptionsBold({general}, *this);

    auto* tray = new QGroupBox(tr("Tray icon"), this);
    tray->setObjectName(QStringLiteral("trayGroup"));
    auto* trayText =
        new QLabel(tr("When double-clicking on the application tray icon, the application will:"), tray);
    trayText->setWordWrap(true);
    m_showWindow = MakeButton<QRadioButton>(tr("Show the main window"), "showWindow", tray);
    m_changeWallpaper =
        MakeButton<QRadioButton>(tr("Change the current desktop wallpaper"), "changeWallpaper", tray);
    auto* trayLayout = new QVBoxLayout(tray);
    trayLayout->addWidget(trayText);
    trayLayout->addWidget(m_showWindow);
    trayLayout->addWidget(m_changeWallpaper);
    MakeGroupCaptionsBold({tray}, *this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(general);
    layout->addWidget(tray);
    layout->addStretch();

    connect(m_startAtLogon, &QCheckBox::toggled, this, &CGeneralSettingsPageGeneral::UpdateEnabledControls);
}

bool CGeneralSettingsPageGeneral::LoadPage() {
    m_startAtLogon->setChecked(Read(m_settings, kStartAtWindowsLogon) != 0);
    m_autoClose->setChecked(Read(m_settings, kChangeWallpaperStartupAutoClose) != 0);
    m_changeOnStartup->setChecked(Read(m_settings, kChangeWallpaperOnStartup) != 0);
    m_resizeOnResolution->setChecked(Read(m_settings, kUpdateWallpaperScreenResolutionChanged) != 0);
    // Another stored value selects neither choice.
    switch (Read(m_settings, kTrayIconDoubleClick)) {
    case 1:
        m_showWindow->setChecked(true);
        break;
    case 2:
        m_changeWallpaper->setChecked(true);
        break;
    default:
        break;
    }
    UpdateEnabledControls();
    return true;
}

bool CGeneralSettingsPageGeneral::SavePage() {
    Write(m_settings, kStartAtWindowsLogon, m_startAtLogon->isChecked() ? 1 : 0);
    Write(m_settings, kChangeWallpaperStartupAutoClose, m_autoClose->isChecked() ? 1 : 0);
    Write(m_settings, kChangeWallpaperOnStartup, m_changeOnStartup->isChecked() ? 1 : 0);
    Write(m_settings, kUpdateWallpaperScreenResolutionChanged, m_resizeOnResolution->isChecked() ? 1 : 0);
    Write(m_settings, kTrayIconDoubleClick, m_showWindow->isChecked() ? 1 : 2);
    return UpdateAutostartEntry(m_startAtLogon->isChecked());
}

void CGeneralSettingsPageGeneral::UpdateEnabledControls() {
    m_autoClose->setEnabled(m_startAtLogon->isChecked());
}

bool CGeneralSettingsPageGeneral::UpdateAutostartEntry(bool startAtLogon) {
    // The entry installed for all users starts the program at log-on too; started so while the
    // switch is off, the program ends at once. The user's own entry makes the switch work where
    // nothing was installed for all users.
    const bool done = startAtLogon ? WriteAutostartEntry(AutostartEntry::kFileName, AutostartEntry::kContent)
                                   : RemoveAutostartEntry(AutostartEntry::kFileName);
    if (!done) {
        const QString path = QDir::toNativeSeparators(
            QString::fromStdString(GetAutostartEntryPath(AutostartEntry::kFileName)));
        QMessageBox::warning(window(), window()->windowTitle(),
                             tr(startAtLogon ? kAutostartNotWritten : kAutostartNotRemoved).arg(path));
    }
    return done;
}
