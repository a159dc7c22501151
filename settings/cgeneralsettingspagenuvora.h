#pragma once

#include "cprefpagebasedialog.h"

class QCheckBox;
class QLabel;
class QTimeEdit;
class SettingsBackend;

// "New Wallpapers": whether the daily check for new wallpapers runs, and at what time of day.
class CGeneralSettingsPageNuvora final : public CPrefPageBaseDialog {
    Q_OBJECT

public:
    explicit CGeneralSettingsPageNuvora(SettingsBackend& settings, QWidget* parent = nullptr);

    bool ValidatePage() override { return true; }
    bool LoadPage() override;
    bool SavePage() override;

private:
    // The time applies only while the check is on.
    void UpdateEnabledControls();

    SettingsBackend& m_settings;
    QCheckBox* m_notify;
    QLabel* m_checkDailyText;
    QTimeEdit* m_time;
};
