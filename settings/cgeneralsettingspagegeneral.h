#pragma once

#include "cprefpagebasedialog.h"

class QCheckBox;
class QRadioButton;
class SettingsBackend;

// "General": start at log-on (which also writes or removes the user's autostart entry), the wallpaper
// change at start-up, the recomposition when the screen resolution changes, and what a double click
// on the tray icon does.
class CGeneralSettingsPageGeneral final : public CPrefPageBaseDialog {
    Q_OBJECT

public:
    explicit CGeneralSettingsPageGeneral(SettingsBackend& settings, QWidget* parent = nullptr);

    bool ValidatePage() override { return true; }
    bool LoadPage() override;
    // Writes the settings, then puts the autostart entry in place or removes it as "Start at log on"
    // says; a failure there is shown to the user and gives false.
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
    QRadioButton* m_showWindow;
    QRadioButton* m_changeWallpaper;
};
