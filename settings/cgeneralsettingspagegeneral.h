#pragma once

#include "cprefpagebasedialog.h"

class CGUIExtToolTipCtrl;
class QCheckBox;
class QRadioButton;
class SettingsBackend;

// "General": start at log-on (which also writes the user's autostart entry, hidden when off), the wallpaper
// change at start-up, the recomposition when the screen resolution changes, whether each monitor
// shows a wallpaper of its own, and what a double click on the tray icon does.
class CGeneralSettingsPageGeneral final : public CPrefPageBaseDialog {
    Q_OBJECT

public:
    explicit CGeneralSettingsPageGeneral(SettingsBackend& settings, QWidget* parent = nullptr);

    bool ValidatePage() override { return true; }
    bool LoadPage() override;
    // Writes the settings, then the user's autostart entry, marked hidden unless "Start at Windows
    // log on" is ticked; a failure there is shown to the user and gives false.
    bool SavePage() override;

private:
    // The auto-close choice applies only to a start at log-on.
    void UpdateEnabledControls();
    bool UpdateAutostartEntry(bool startAtLogon);

    SettingsBackend& m_settings;
    QCheckBox* m_startAtLogon;
    QCheckBox* m_autoClose;
    QCheckBox* m_changeOnStartup;
    QCheckBox* m_resizeOnResolution;
    QCheckBox* m_eachMonitor;
    QRadioButton* m_showWindow;
    QRadioButton* m_changeWallpaper;
    CGUIExtToolTipCtrl* m_toolTips;
};
