/*
 * Builds the "New Wallpapers" page: a box for the daily check and, indented beneath it, the time
 * of day the check runs. LoadPage fills both from the settings. SavePage writes them back as 0 or
 * 1 and as minutes of the day. Toggling the box enables or disables the time row.
 */
#include "cgeneralsettingspagenuvora.h"

#include "settingshelpers.h"
#include "settingstable.h"
#include "timeofday.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>
#include <QVBoxLayout>

CGeneralSettingsPageNuvora::CGeneralSettingsPageNuvora(SettingsBackend& settings, QWidget* parent)
    : CPrefPageBaseDialog(parent), m_settings(settings),
      m_notify(new QCheckBox(tr("Notify me when Tellbrook releases new wallpapers"), this)),
      m_checkDailyText(new QLabel(tr("Check daily at "), this)), m_time(new QTimeEdit(this)) {
    setObjectName(QStringLiteral("nuvoraPage"));
    m_notify->setObjectName(QStringLiteral("notifyNuvora"));
    m_checkDailyText->setObjectName(QStringLiteral("checkDailyText"));
    m_checkDailyText->setBuddy(m_time);
    m_time->setObjectName(QStringLiteral("nuvoraTime"));
    m_time->setAccessibleName(tr("Time of the daily check for new wallpapers"));
    m_time->setDisplayFormat(TimeOfDayFormat());

    auto* timeRow = new QHBoxLayout;
    timeRow->addSpacing(20);
    timeRow->addWidget(m_checkDailyText);
    timeRow->addWidget(m_time);
    timeRow->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_notify);
    layout->addLayout(timeRow);
    layout->addStretch();

    // toggled fires only on a change of state, so LoadPage still calls UpdateEnabledControls in
    // case the state loaded equals the current one.
    connect(m_notify, &QCheckBox::toggled, this, &CGeneralSettingsPageNuvora::UpdateEnabledControls);
}

bool CGeneralSettingsPageNuvora::LoadPage() {
    m_notify->setChecked(Read(m_settings, kNotifyNuvora) != 0);
    // A stored time that is no time of day shows as the default and is written back only at OK.
    m_time->setTime(TimeOfDay(ReadMinutesOfDay(m_settings, kNuvoraEveryDayMinutes)));
    UpdateEnabledControls();
    return true;
}

bool CGeneralSettingsPageNuvora::SavePage() {
    Write(m_settings, kNotifyNuvora, m_notify->isChecked() ? 1 : 0);
    // The time is saved even while the box is unticked, so it is kept for the next time the check
    // is turned on.
    Write(m_settings, kNuvoraEveryDayMinutes, MinutesOfDay(m_time->time()));
    return true;
}

void CGeneralSettingsPageNuvora::UpdateEnabledControls() {
    m_checkDailyText->setEnabled(m_notify->isChecked());
    m_time->setEnabled(m_notify->isChecked());
}
