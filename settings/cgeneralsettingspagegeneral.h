#pragma once

#include "cprefpagebasedialog.h"
#include "screenlayout.h"

#include <string>
#include <vector>

class COVDatabase;
class CGUIExtToolTipCtrl;
class LockScreenChoice;
class QCheckBox;
class QComboBox;
class QRadioButton;
class SettingsBackend;

// What the Monitors group offers: the monitors of the desktop (a row each when there are several)
// and the collection whose categories each may be given; the choices are kept with the
// collection's profile. Without a collection there is no Monitors group.
struct MonitorChoices {
    ScreenLayout layout;
    COVDatabase* collection = nullptr;
};

// "General": start at log-on (which also writes the user's autostart entry, hidden when off), the
// wallpaper change at start-up, the recomposition when the screen resolution changes, whether each
// monitor shows a wallpaper of its own, which pictures each monitor prefers, whether the lock screen
// shows the wallpaper too, with several monitors the category each draws from, and what a double
// click on the tray icon does. A monitor's category applies only when each monitor shows its own:
// choosing one ticks that choice, and unticking it sets every monitor back to any category, so what
// is saved is what is shown.
class CGeneralSettingsPageGeneral final : public CPrefPageBaseDialog {
    Q_OBJECT

public:
    CGeneralSettingsPageGeneral(SettingsBackend& settings, MonitorChoices monitors,
                                QWidget* parent = nullptr);

    bool ValidatePage() override { return true; }
    bool LoadPage() override;
    // Writes the settings, then the user's autostart entry, marked hidden unless "Start at log on" is
    // ticked; a failure there is shown to the user and gives false.
    bool SavePage() override;

private:
    // The auto-close choice applies only to a start at log-on.
    void UpdateEnabledControls();
    // Every monitor shows the same wallpaper: none draws from a category of its own.
    void OnEachMonitorToggled(bool checked);
    bool UpdateAutostartEntry(bool startAtLogon);
    // The Monitors group: a category choice for each monitor, or null with fewer than two monitors.
    QWidget* MakeMonitorsGroup();

    SettingsBackend& m_settings;
    QCheckBox* m_startAtLogon;
    QCheckBox* m_autoClose;
    QCheckBox* m_changeOnStartup;
    QCheckBox* m_resizeOnResolution;
    QCheckBox* m_eachMonitor;
    QCheckBox* m_matchOrientation;
    LockScreenChoice* m_lockScreen;
    MonitorChoices m_monitors;
    // One for each monitor of m_monitors when there are several, in the layout's order.
    std::vector<QComboBox*> m_monitorCategories;
    QRadioButton* m_showWindow;
    QRadioButton* m_changeWallpaper;
    CGUIExtToolTipCtrl* m_toolTips;
};
