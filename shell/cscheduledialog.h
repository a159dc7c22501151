#pragma once

#include "cguiextdialogbackground.h"

#include <QDialog>
#include <QTime>

class CGUIExtButton;
class CGUIExtToolTipCtrl;
class QRadioButton;
class QSpinBox;
class QTimeEdit;
class SettingsBackend;

// "Schedule and Sequences": when the wallpaper changes by itself (never, every so many minutes, or
// once a day at a set time) and in which order the wallpapers are taken. Shows the stored settings
// when opened and writes them all at OK, nothing before; Cancel writes nothing. The changer reads
// them again at its next tick, so nothing here touches the rotation timer.
class CScheduleDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CScheduleDialog(SettingsBackend& settings, QWidget* parent = nullptr);
    ~CScheduleDialog() override;

    // The picker's time of day for a stored number of minutes after midnight; 6:00 for a number
    // that is no time of day.
    static QTime TimeOfDay(int minutes);

public slots:
    void accept() override;

private:
    void BuildControls();
    void LoadSettings();
    // The minutes field only with "every X minutes", the picker only with "every day at".
    void UpdateEnabledControls();

    SettingsBackend& m_settings;
    CGUIExtDialogBackground m_background;
    QRadioButton* m_rotationNone = nullptr;
    QRadioButton* m_rotationEveryMinutes = nullptr;
    QRadioButton* m_rotationDaily = nullptr;
    QSpinBox* m_minutesEdit = nullptr;
    QTimeEdit* m_timeEdit = nullptr;
    QRadioButton* m_sequenceRandom = nullptr;
    QRadioButton* m_sequenceAscending = nullptr;
    QRadioButton* m_sequenceDescending = nullptr;
    QRadioButton* m_sequenceShuffle = nullptr;
    CGUIExtButton* m_help = nullptr;
    CGUIExtButton* m_ok = nullptr;
    CGUIExtButton* m_cancel = nullptr;
    CGUIExtToolTipCtrl* m_toolTips = nullptr;
};
