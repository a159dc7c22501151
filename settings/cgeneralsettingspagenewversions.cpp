/*
 * Builds the "New Versions" page. It offers a manual choice with its hint, and an automatic choice
 * with a day interval, a time of day and a note about connecting. LoadPage reads the automatic
 * flag, the interval and the minutes of the day from the settings into the controls, then sets
 * which controls are enabled. SavePage writes the same three values back. Clicking either radio
 * button reruns the enabling, so only the hint or only the automatic rows are live at a time.
 */
#include "cgeneralsettingspagenewversions.h"

#include "settingshelpers.h"
#include "settingstable.h"
#include "timeofday.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Creates a label owned by parent and gives it the object name passed as a Latin-1 C string.
QLabel* MakeText(const QString& text, const char* name, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

CGeneralSettingsPageNewVersions::CGeneralSettingsPageNewVersions(SettingsBackend& settings, QWidget* parent)
    : CPrefPageBaseDialog(parent), m_settings(settings),
      m_manual(
          new QRadioButton(tr("Do not check automatically for new versions, I will check manually"), this)),
      m_manualText(MakeText(tr("You can check manually from the menu\nHelp | Check For New Versions "),
                            "manualText", this)),
      m_automatic(new QRadioButton(tr("Notify me when new versions are released"), this)),
      m_everyText(MakeText(tr("Check every"), "everyText", this)), m_days(new QComboBox(this)),
      m_atText(MakeText(tr("at"), "atText", this)), m_time(new QTimeEdit(this)),
      m_connectText(MakeText(tr("Orviascape will connect to the Internet to verify if it exists a newer "
                                "version of this software."),
                             "connectText", this)) {
    setObjectName(QStringLiteral("newVersionsPage"));
    m_manual->setObjectName(QStringLiteral("checkManually"));
    m_automatic->setObjectName(QStringLiteral("checkAutomatically"));
    m_days->setObjectName(QStringLiteral("checkDays"));
    m_days->setAccessibleName(tr("Days between checks for new versions"));
    // Each entry shows its count and keeps the count itself as item data, which SavePage reads
    // back; a choice of 7, for instance, shows "7 Days" with data 7.
    for (int days : kVersionCheckDayChoices)
        m_days->addItem(tr("%1 Days").arg(days), days);
    // Ties the label to the combo box it names.
    m_everyText->setBuddy(m_days);
    m_time->setObjectName(QStringLiteral("checkTime"));
    m_time->setAccessibleName(tr("Time of the check for new versions"));
    m_time->setDisplayFormat(TimeOfDayFormat());
    m_atText->setBuddy(m_time);
    m_connectText->setWordWrap(true);

    auto* manualRow = new QHBoxLayout;
    // The 20-pixel indent sets each row beneath its radio button.
    manualRow->addSpacing(20);
    manualRow->addWidget(m_manualText);
    auto* everyRow = new QHBoxLayout;
    everyRow->addSpacing(20);
    everyRow->addWidget(m_everyText);
    everyRow->addWidget(m_days);
    everyRow->addWidget(m_atText);
    everyRow->addWidget(m_time);
    everyRow->addStretch();
    auto* connectRow = new QHBoxLayout;
    connectRow->addSpacing(20);
    connectRow->addWidget(m_connectText);
    auto* layout = new QVBoxLayout(this);
    // Without margins of its own, the page's contents start at its edges.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_manual);
    layout->addLayout(manualRow);
    layout->addSpacing(8);
    layout->addWidget(m_automatic);
    layout->addLayout(everyRow);
    layout->addLayout(connectRow);
    layout->addStretch();

    // The two choices exclude each other as radio buttons of one parent; the enabling follows them.
    for (QRadioButton* choice : {m_manual, m_automatic})
        connect(choice, &QRadioButton::clicked, this,
                &CGeneralSettingsPageNewVersions::UpdateEnabledControls);
}

bool CGeneralSettingsPageNewVersions::LoadPage() {
    (Read(m_settings, kCheckAuto) != 0 ? m_automatic : m_manual)->setChecked(true);
    // The combo's index is the stored count's position among the choices, which holds because the
    // constructor added them in this same order; a count that is the third choice gives index 2.
    const auto entry = std::ranges::find(kVersionCheckDayChoices, ReadVersionCheckDays(m_settings));
    m_days->setCurrentIndex(static_cast<int>(entry - kVersionCheckDayChoices.begin()));
    // A stored time that is no time of day shows as the default and is written back only at OK.
    m_time->setTime(TimeOfDay(ReadMinutesOfDay(m_settings, kCheckTime)));
    // This call is needed after setChecked, because setChecked emits no clicked signal and the
    // enabling would not otherwise follow.
    UpdateEnabledControls();
    return true;
}

bool CGeneralSettingsPageNewVersions::SavePage() {
    Write(m_settings, kCheckAuto, m_automatic->isChecked() ? 1 : 0);
    // The day count comes from the selected item's data, not from its index.
    Write(m_settings, kNumXDays, m_days->currentData().toInt());
    // The time is written through MinutesOfDay, the unit that LoadPage reads back with
    // ReadMinutesOfDay.
    Write(m_settings, kCheckTime, MinutesOfDay(m_time->time()));
    return true;
}

void CGeneralSettingsPageNewVersions::UpdateEnabledControls() {
    const bool automatic = m_automatic->isChecked();
    // With neither button checked, as before LoadPage, the hint and every automatic control are
    // disabled.
    m_manualText->setEnabled(m_manual->isChecked());
    // The casts give the braced list one element type, so a range-for can walk labels, combo and
    // time edit together.
    for (QWidget* control :
         {static_cast<QWidget*>(m_everyText), static_cast<QWidget*>(m_days), static_cast<QWidget*>(m_atText),
          static_cast<QWidget*>(m_time), static_cast<QWidget*>(m_connectText)})
        control->setEnabled(automatic);
}
