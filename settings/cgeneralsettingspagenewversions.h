#pragma once

#include "cprefpagebasedialog.h"

class QComboBox;
class QLabel;
class QRadioButton;
class QTimeEdit;
class SettingsBackend;

// "New Versions": whether the program looks for new versions of itself by itself, every how many
// days and at what time of day.
class CGeneralSettingsPageNewVersions final : public CPrefPageBaseDialog {
    Q_OBJECT

public:
    explicit CGeneralSettingsPageNewVersions(SettingsBackend& settings, QWidget* parent = nullptr);

    bool ValidatePage() override { return true; }
    bool LoadPage() override;
    bool SavePage() override;

private:
    // The manual hint goes with the manual choice, the interval and time with the automatic one.
    void UpdateEnabledControls();

    SettingsBackend& m_settings;
    QRadioButton* m_manual;
    QLabel* m_manualText;
    QRadioButton* m_automatic;
    QLabel* m_everyText;
    QComboBox* m_days;
    QLabel* m_atText;
    QTimeEdit* m_time;
    QLabel* m_connectText;
};
