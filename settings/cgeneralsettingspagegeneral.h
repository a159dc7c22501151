#pragma once

#include "cprefpagebasedialog.h"
#include "screenlayout.h"

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QRadioButton;
class SettingsBackend;

// What the Monitors group offers: the monitors of the desktop (a row each when there are several)
// and the categories of the collection each may be given.
struct MonitorChoices {
    ScreenLayout layout;
    std::vector<std::string> categories;
};

// "General": start at log-on (which also writes or removes the user's autostart entry), the wallpaper
// change at start-up, the recomposition when the screen resolution changes, and what a double click
// on the tray icon does; which pictures each monitor prefers, and with several monitors the
// category each draws from.
class CGeneralSettingsPageGeneral final : public CPrefPageBaseDialog {
    Q_OBJECT

public:
    CGeneralSettingsPageGeneral(SettingsBackend& settings, MonitorChoices monitors,
                                QWidget* parent = nullptr);

    bool ValidatePage() override { return true; }
    bool LoadPage() override;
    // Writes the settings, then puts the autostart entry in place or removes it as "Start at Windows
    // log on" says; a failure there is shown to the user and gives false.
    bool SavePage() override;

private:
    // The auto-close choice applies only to a start at log-on.
    void UpdateEnabledControls();
    bool UpdateAutostartEntry(bool startAtLogon);
    // The Monitors group: a category choice for each monitor, or null with fewer than two monitors.
    QWidget* MakeMonitorsGroup();

    SettingsBackend& m_settings;
    QCheckBox* m_startAtLogon;
    QCheckBox* m_autoClose;
    QCheckBox* m_changeOnStartup;
    QCheckBox* m_resizeOnResolution;
    QCheckBox* m_matchOrientation;
    MonitorChoices m_monitors;
    // One for each monitor of m_monitors when there are several, in the layout's order.
    std::vector<QComboBox*> m_monitorCategories;
    QRadioButton* m_showWindow;
    QRadioButton* m_changeWallpaper;
};
