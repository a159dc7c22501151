/*
 * A settings page with a General group of check boxes and the lock-screen choice, a Monitors group
 * when there are two or more monitors, and a Tray icon group of two radio buttons. LoadPage copies
 * the stored settings into the controls, and SavePage writes them back and then rewrites the
 * user's autostart entry, returning whether that worked. The Monitors group is built in the
 * constructor, before LoadPage, which walks m_monitorCategories by the same index as
 * m_monitors.layout.monitors. Choosing a monitor's category checks "each monitor", and unchecking
 * it puts every category back to "Any category".
 */
#include "cgeneralsettingspagegeneral.h"

#include "autostartentry.h"
#include "cguiextfont.h"
#include "cguiexttooltipctrl.h"
#include "covdatabase.h"
#include "installedautostartentry.h"
#include "lockscreenchoice.h"
#include "settingshelpers.h"
#include "settingstable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// Only marked for translation here; it is translated at the warning through tr(), whose context,
// the class name, matches. %1 is the entry's path.
const char kAutostartNotWritten[] = QT_TRANSLATE_NOOP(
    "CGeneralSettingsPageGeneral", "Orviascape could not be set to start at log on: the file \"%1\" could "
                                   "not be written.");
const char kAutostartNotHidden[] = QT_TRANSLATE_NOOP(
    "CGeneralSettingsPageGeneral", "Orviascape could not be kept from starting at log on: the file \"%1\" "
                                   "could not be written.");

// Creates a check box or radio button and sets its object name from a Latin-1 name.
template <typename Button> Button* MakeButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new Button(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

CGeneralSettingsPageGeneral::CGeneralSettingsPageGeneral(SettingsBackend& settings, MonitorChoices monitors,
                                                         QWidget* parent)
    : CPrefPageBaseDialog(parent), m_settings(settings), m_monitors(std::move(monitors)) {
    setObjectName(QStringLiteral("generalPage"));
    auto* general = new QGroupBox(tr("General"), this);
    general->setObjectName(QStringLiteral("generalGroup"));
    m_startAtLogon = MakeButton<QCheckBox>(tr("Start at log on"), "startAtLogon", general);
    m_autoClose = MakeButton<QCheckBox>(tr("Change desktop wallpaper at log on and close the application"),
                                        "autoClose", general);
    m_changeOnStartup =
        MakeButton<QCheckBox>(tr("Change desktop wallpaper on start-up"), "changeOnStartup", general);
    m_resizeOnResolution = MakeButton<QCheckBox>(
        tr("Resize desktop wallpaper when the screen resolution is modified"), "resizeOnResolution", general);
    m_eachMonitor =
        MakeButton<QCheckBox>(tr("Show a different wallpaper on each monitor"), "eachMonitor", general);
    auto* generalLayout = new QVBoxLayout(general);
    generalLayout->addWidget(m_startAtLogon);
    auto* autoCloseRow = new QHBoxLayout;
    // Indented under the choice it depends on.
    autoCloseRow->addSpacing(20);
    autoCloseRow->addWidget(m_autoClose);
    generalLayout->addLayout(autoCloseRow);
    generalLayout->addWidget(m_changeOnStartup);
    generalLayout->addWidget(m_resizeOnResolution);
    generalLayout->addWidget(m_eachMonitor);
    m_matchOrientation = MakeButton<QCheckBox>(
        tr("Prefer pictures shaped like the monitor (portrait pictures on portrait monitors)"),
        "matchOrientation", general);
    generalLayout->addWidget(m_matchOrientation);
    // The LockScreenChoice loads and saves its own settings, and the dialog reaches it through
    // findChild.
    m_lockScreen = new LockScreenChoice(general);
    generalLayout->addWidget(m_lockScreen);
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
    // Null with fewer than two monitors or no collection, and nothing is added in that case.
    if (QWidget* monitorsGroup = MakeMonitorsGroup())
        layout->addWidget(monitorsGroup);
    layout->addWidget(tray);
    layout->addStretch();

    m_toolTips = new CGUIExtToolTipCtrl(this);
    m_toolTips->AddTool(m_eachMonitor,
                        tr("Select this option to give each monitor a wallpaper of its own, taken "
                           "one after another by the sequence.\nOtherwise every monitor shows the "
                           "same wallpaper."));
    m_toolTips->AddTool(m_matchOrientation,
                        tr("Select this option to show portrait pictures on monitors standing upright and "
                           "landscape pictures on the others,\nwherever there are such pictures to show."));

    // Keeps "close the application" enabled only while "start at log on" is checked.
    connect(m_startAtLogon, &QCheckBox::toggled, this, &CGeneralSettingsPageGeneral::UpdateEnabledControls);
    connect(m_eachMonitor, &QCheckBox::toggled, this, &CGeneralSettingsPageGeneral::OnEachMonitorToggled);
}

bool CGeneralSettingsPageGeneral::LoadPage() {
    // Any nonzero value counts as checked.
    m_startAtLogon->setChecked(Read(m_settings, kStartAtWindowsLogon) != 0);
    m_autoClose->setChecked(Read(m_settings, kChangeWallpaperStartupAutoClose) != 0);
    m_changeOnStartup->setChecked(Read(m_settings, kChangeWallpaperOnStartup) != 0);
    m_resizeOnResolution->setChecked(Read(m_settings, kUpdateWallpaperScreenResolutionChanged) != 0);
    // Only the value 1 means each monitor has its own wallpaper; any other value counts as
    // unchecked.
    const bool eachMonitor = Read(m_settings, kMonitorMode) == 1;
    m_eachMonitor->setChecked(eachMonitor);
    m_matchOrientation->setChecked(Read(m_settings, kMatchOrientation) == 1);
    m_lockScreen->Load(m_settings);
    for (size_t i = 0; i < m_monitorCategories.size(); ++i) {
        QComboBox* choice = m_monitorCategories[i];
        // Keeps the combo box's lambda from touching m_eachMonitor while the stored values are put
        // back.
        const QSignalBlocker blocker(choice);
        // A category applies only while each monitor shows its own.
        const QString stored = eachMonitor ? QString::fromStdString(m_monitors.collection->GetMonitorCategory(
                                                 m_monitors.layout.monitors[i].name))
                                           : QString();
        // An empty name finds "Any category" at index 0. That is always the case while each
        // monitor is off.
        int index = choice->findData(stored);
        // A stored name missing from the list is appended as an item whose text and data are that
        // name, so it is shown and saved unchanged.
        if (index < 0) { // a category the collection no longer has: kept as it is
            choice->addItem(stored, stored);
            index = choice->count() - 1;
        }
        choice->setCurrentIndex(index);
    }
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
    // Called directly because setChecked emits toggled only when the state really changes.
    UpdateEnabledControls();
    return true;
}

bool CGeneralSettingsPageGeneral::SavePage() {
    Write(m_settings, kStartAtWindowsLogon, m_startAtLogon->isChecked() ? 1 : 0);
    Write(m_settings, kChangeWallpaperStartupAutoClose, m_autoClose->isChecked() ? 1 : 0);
    Write(m_settings, kChangeWallpaperOnStartup, m_changeOnStartup->isChecked() ? 1 : 0);
    Write(m_settings, kUpdateWallpaperScreenResolutionChanged, m_resizeOnResolution->isChecked() ? 1 : 0);
    // Only two values are ever written: 1 when "show the main window" is chosen, otherwise 2.
    Write(m_settings, kTrayIconDoubleClick, m_showWindow->isChecked() ? 1 : 2);
    Write(m_settings, kMatchOrientation, m_matchOrientation->isChecked() ? 1 : 0);
    m_lockScreen->Save(m_settings);
    Write(m_settings, kMonitorMode, m_eachMonitor->isChecked() ? 1 : 0);
    // Runs only when the Monitors group exists. While each monitor is off every combo box sits at
    // "Any category", so each monitor gets an empty name.
    if (!m_monitorCategories.empty()) {
        for (size_t i = 0; i < m_monitorCategories.size(); ++i)
            m_monitors.collection->SetMonitorCategory(
                m_monitors.layout.monitors[i].name,
                m_monitorCategories[i]->currentData().toString().toStdString());
        // Reported as every failed save of the collection is.
        if (!m_monitors.collection->SaveMonitorCategories())
            m_monitors.collection->PostSaveError();
    }
    // The page's result is whether the autostart entry was written.
    return UpdateAutostartEntry(m_startAtLogon->isChecked());
}

void CGeneralSettingsPageGeneral::UpdateEnabledControls() {
    m_autoClose->setEnabled(m_startAtLogon->isChecked());
}

// Checking the box leaves the choices as they are, while unchecking it resets each one to index 0,
// "Any category", whose data is empty.
void CGeneralSettingsPageGeneral::OnEachMonitorToggled(bool checked) {
    if (checked)
        return;
    for (QComboBox* choice : m_monitorCategories)
        choice->setCurrentIndex(0);
}

QWidget* CGeneralSettingsPageGeneral::MakeMonitorsGroup() {
    // When this returns null, m_monitorCategories stays empty and LoadPage and SavePage skip the
    // monitor work.
    if (m_monitors.layout.monitors.size() < 2 || !m_monitors.collection)
        return nullptr;
    auto* group = new QGroupBox(tr("Monitors"), this);
    group->setObjectName(QStringLiteral("monitorsGroup"));
    auto* rows = new QFormLayout(group);
    for (const Monitor& monitor : m_monitors.layout.monitors) {
        auto* choice = new QComboBox(group);
        // For example, a monitor named "DP-1" gives the object name "monitorCategory-DP-1".
        choice->setObjectName(QStringLiteral("monitorCategory-") + QString::fromStdString(monitor.name));
        // The empty data is what SavePage stores for "Any category".
        choice->addItem(tr("Any category"), QString());
        for (const COVCategory& category : m_monitors.collection->Categories()) {
            if (!category.Name.empty()) // All Categories is what "Any category" means
                choice->addItem(QString::fromStdString(category.Name), QString::fromStdString(category.Name));
        }
        // A category chosen for a monitor gives each monitor its own wallpaper.
        connect(choice, &QComboBox::currentIndexChanged, this, [this, choice] {
            // Only a real category checks the box; choosing "Any category" leaves it as it is.
            if (!choice->currentData().toString().isEmpty())
                m_eachMonitor->setChecked(true);
        });
        // For example, "DP-1 — 1920 × 1080": the name, an em dash, the width, a multiplication
        // sign and the height.
        const QString label = tr("%1 \u2014 %2 \u00d7 %3")
                                  .arg(QString::fromStdString(monitor.name))
                                  .arg(monitor.rect.width)
                                  .arg(monitor.rect.height);
        rows->addRow(label, choice);
        m_monitorCategories.push_back(choice);
    }
    MakeGroupCaptionsBold({group}, *this);
    return group;
}

bool CGeneralSettingsPageGeneral::UpdateAutostartEntry(bool startAtLogon) {
    // The user's own entry stands in for the one installed for all users (same name): a copy of it
    // to start, the same entry marked hidden not to start at all. It makes the switch work where
    // nothing was installed for all users too.
    const bool done = WriteAutostartEntry(AutostartEntry::kFileName,
                                          startAtLogon ? std::string(AutostartEntry::kContent)
                                                       : HiddenAutostartEntry(AutostartEntry::kContent));
    // The warning names the entry's path with native separators, and the message depends on which
    // way the switch went.
    if (!done) {
        const QString path = QDir::toNativeSeparators(
            QString::fromStdString(GetAutostartEntryPath(AutostartEntry::kFileName)));
        // window() is the dialog the page lives in, so the warning carries the dialog's title.
        QMessageBox::warning(window(), window()->windowTitle(),
                             tr(startAtLogon ? kAutostartNotWritten : kAutostartNotHidden).arg(path));
    }
    return done;
}
