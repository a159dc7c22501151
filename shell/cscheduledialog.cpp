/*
 * Builds the "Schedule and Sequences" dialog's controls, fills them from the stored rotation and
 * sequence settings, and writes them back on OK. Rotation is stored as 1 to 3 (none, every X
 * minutes, daily) and sequence as 1 to 4 (random, ascending, descending, shuffle). Toggling a
 * rotation radio enables only the field that belongs to it. MinutesSpinBox lets a typed 0 through
 * while its arrows stay within 1 to 1440.
 */
#include "cscheduledialog.h"

#include "cguiextbutton.h"
#include "cguiextfont.h"
#include "cguiexttooltipctrl.h"
#include "desktoplinks.h"
#include "iconbutton.h"
#include "resourceicon.h"
#include "resourceids.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "timeofday.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The range of the arrows; typing can also give 0.
constexpr int kFirstArrowMinutes = 1;
constexpr int kLastArrowMinutes = 1440;

// The number of minutes: any number from 0 to 1440 may be typed (0 changes the wallpaper at every
// tick), while the arrows keep to 1 to 1440.
class MinutesSpinBox final : public QSpinBox {
public:
    // The widget's range starts at 0 so that a typed 0 is accepted, even though the arrows never
    // reach it.
    explicit MinutesSpinBox(QWidget* parent = nullptr) : QSpinBox(parent) { setRange(0, kLastArrowMinutes); }

    // Each step is clamped to the arrow range: from 0 one step up or down both give 1, and a page
    // step of 10 from 1435 gives 1440. selectAll keeps the whole number selected so the next key
    // typed replaces it.
    void stepBy(int steps) override {
        setValue(std::clamp(value() + steps, kFirstArrowMinutes, kLastArrowMinutes));
        selectAll();
    }

protected:
    // Matches stepBy: at 0 only up is offered, which then goes to 1; at 1440 only down is offered.
    // A disabled or read-only field offers neither.
    StepEnabled stepEnabled() const override {
        StepEnabled enabled = StepNone;
        if (!isEnabled() || isReadOnly())
            return enabled;
        if (value() < kLastArrowMinutes)
            enabled |= StepUpEnabled;
        if (value() > kFirstArrowMinutes)
            enabled |= StepDownEnabled;
        return enabled;
    }
};

// The caption doubles as the accessible name; the parent decides which group the radio excludes
// within.
QRadioButton* MakeRadio(const QString& text, const char* name, QWidget* parent) {
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(QLatin1String(name));
    radio->setAccessibleName(text);
    return radio;
}

} // namespace

CScheduleDialog::CScheduleDialog(SettingsBackend& settings, QWidget* parent)
    : QDialog(parent), m_settings(settings) {
    setObjectName(QStringLiteral("scheduleDialog"));
    setWindowTitle(tr("Schedule and Sequences"));
    setWindowIcon(BitmapIcon(BitmapId::Schedule));
    // A fixed-size window: no maximise or minimise button in its title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_background.Apply(*this);
    // The order matters: LoadSettings needs the controls, and UpdateEnabledControls needs the
    // radios it checked.
    BuildControls();
    LoadSettings();
    UpdateEnabledControls();
}

CScheduleDialog::~CScheduleDialog() = default;

// Minutes after midnight become a QTime, so 90 gives 1:30. A number that is no time of day is
// replaced by the setting's default before the conversion.
QTime CScheduleDialog::TimeOfDay(int minutes) {
    return ::TimeOfDay(MinutesOfDayOr(minutes, kWallpaperRotationEveryDayMinutes.defaultValue));
}

void CScheduleDialog::BuildControls() {
    auto* rotationGroup = new QGroupBox(tr("Rotation Schedule"), this);
    rotationGroup->setObjectName(QStringLiteral("rotationGroup"));
    auto* sequenceGroup = new QGroupBox(tr("Sequence"), this);
    sequenceGroup->setObjectName(QStringLiteral("sequenceGroup"));

    // The radios of each group exclude one another because they share the group as parent; a
    // rotation that is none of the three leaves all three unselected until the user picks one.
    m_rotationNone = MakeRadio(tr("Do not change my wallpaper automatically"), "rotationNone", rotationGroup);
    m_rotationEveryMinutes =
        MakeRadio(tr("Change my wallpaper every"), "rotationEveryMinutes", rotationGroup);
    m_rotationDaily = MakeRadio(tr("Change my wallpaper every day at "), "rotationDaily", rotationGroup);
    m_minutesEdit = new MinutesSpinBox(rotationGroup);
    m_minutesEdit->setObjectName(QStringLiteral("minutesEdit"));
    m_minutesEdit->setAccessibleName(tr("Minutes between changes"));
    auto* minutesLabel = new QLabel(tr("minutes"), rotationGroup);
    minutesLabel->setBuddy(m_minutesEdit);
    m_timeEdit = new QTimeEdit(rotationGroup);
    m_timeEdit->setObjectName(QStringLiteral("timeEdit"));
    m_timeEdit->setAccessibleName(tr("Time of the daily change"));
    m_timeEdit->setDisplayFormat(TimeOfDayFormat());

    m_sequenceRandom = MakeRadio(tr("Random"), "sequenceRandom", sequenceGroup);
    m_sequenceAscending = MakeRadio(tr("Alphabetically ascending"), "sequenceAscending", sequenceGroup);
    m_sequenceDescending = MakeRadio(tr("Alphabetically descending"), "sequenceDescending", sequenceGroup);
    m_sequenceShuffle =
        MakeRadio(tr("Random, each wallpaper once before any repeats"), "sequenceShuffle", sequenceGroup);

    m_help = MakeIconButton(tr("Help"), "helpButton", BitmapId::Help, this);
    m_ok = MakeIconButton(tr("OK"), "okButton", BitmapId::Ok, this);
    m_cancel = MakeIconButton(tr("Cancel"), "cancelButton", BitmapId::Cancel, this);
    // Enter in the dialog presses OK.
    m_ok->setDefault(true);

    // The group captions are bold; the controls inside keep the dialog's own font.
    MakeGroupCaptionsBold({rotationGroup, sequenceGroup}, *this);

    auto* minutesRow = new QHBoxLayout;
    minutesRow->addWidget(m_rotationEveryMinutes);
    minutesRow->addWidget(m_minutesEdit);
    minutesRow->addWidget(minutesLabel);
    minutesRow->addStretch();
    auto* dailyRow = new QHBoxLayout;
    dailyRow->addWidget(m_rotationDaily);
    dailyRow->addWidget(m_timeEdit);
    dailyRow->addStretch();
    auto* rotationLayout = new QVBoxLayout(rotationGroup);
    rotationLayout->addWidget(m_rotationNone);
    rotationLayout->addLayout(minutesRow);
    rotationLayout->addLayout(dailyRow);

    auto* sequenceLayout = new QVBoxLayout(sequenceGroup);
    sequenceLayout->addWidget(m_sequenceRandom);
    sequenceLayout->addWidget(m_sequenceAscending);
    sequenceLayout->addWidget(m_sequenceDescending);
    sequenceLayout->addWidget(m_sequenceShuffle);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_help);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rotationGroup);
    layout->addWidget(sequenceGroup);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // Not resizable: the window keeps the size its controls need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    m_toolTips = new CGUIExtToolTipCtrl(this);
    m_toolTips->AddTool(m_rotationNone,
                        tr("Select this option to prevent your desktop wallpaper to be updated "
                           "by the manager.\nYou can always update it manually."));
    m_toolTips->AddTool(
        m_rotationEveryMinutes,
        tr("Select this option to update your desktop wallpaper every 1, 2, 3, ..., minutes."));
    m_toolTips->AddTool(m_rotationDaily,
                        tr("Select this option to update your desktop wallpaper only once every "
                           "day at a precise hour."));
    m_toolTips->AddTool(m_sequenceRandom, tr("Select this option to cycle the wallpapers randomly."));
    m_toolTips->AddTool(m_sequenceAscending,
                        tr("Select this option to cycle the wallpapers from the first to the last."));
    m_toolTips->AddTool(m_sequenceDescending,
                        tr("Selectg this option to cycle the wallpapers from the last to the first"));
    m_toolTips->AddTool(m_sequenceShuffle, tr("Select this option to cycle the wallpapers randomly, showing "
                                              "each one once before any is shown again."));

    // Switching radios emits toggled for both the old and the new one, so the update runs twice
    // and ends on the final state.
    for (QRadioButton* radio : {m_rotationNone, m_rotationEveryMinutes, m_rotationDaily})
        connect(radio, &QRadioButton::toggled, this, &CScheduleDialog::UpdateEnabledControls);
    // The help page opens while the dialog stays open.
    connect(m_help, &QPushButton::clicked, this, [] { OpenHelpPage(HelpContext::Schedule); });
    connect(m_ok, &QPushButton::clicked, this, &CScheduleDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CScheduleDialog::reject);
}

void CScheduleDialog::LoadSettings() {
    // Only 1 to 3 check a radio; any other number falls through to the default branch.
    switch (Read(m_settings, kWallpaperRotation)) {
    case 1:
        m_rotationNone->setChecked(true);
        break;
    case 2:
        m_rotationEveryMinutes->setChecked(true);
        break;
    case 3:
        m_rotationDaily->setChecked(true);
        break;
    default:
        break;
    }
    // A stored number beyond what the field holds is shown at the nearest end.
    m_minutesEdit->setValue(Read(m_settings, kWallpaperRotationEveryXMinutes));
    m_timeEdit->setTime(TimeOfDay(Read(m_settings, kWallpaperRotationEveryDayMinutes)));
    // Unlike rotation, 1 and every unknown number show Random, so one sequence radio is always
    // checked.
    switch (Read(m_settings, kWallpaperSequence)) {
    case 2:
        m_sequenceAscending->setChecked(true);
        break;
    case 3:
        m_sequenceDescending->setChecked(true);
        break;
    case 4:
        m_sequenceShuffle->setChecked(true);
        break;
    default:
        m_sequenceRandom->setChecked(true);
        break;
    }
}

void CScheduleDialog::UpdateEnabledControls() {
    // With no rotation radio checked, both the minutes field and the time picker stay disabled.
    m_minutesEdit->setEnabled(m_rotationEveryMinutes->isChecked());
    m_timeEdit->setEnabled(m_rotationDaily->isChecked());
}

void CScheduleDialog::accept() {
    // A number being typed counts as it stands.
    m_minutesEdit->interpretText();
    // With no rotation radio checked, kWallpaperRotation keeps its stored value, while the other
    // settings below are still written.
    if (m_rotationNone->isChecked()) {
        Write(m_settings, kWallpaperRotation, 1);
        // Only "none" also writes kAutoChange; the other two choices leave it as stored.
        Write(m_settings, kAutoChange, 0);
    } else if (m_rotationEveryMinutes->isChecked()) {
        Write(m_settings, kWallpaperRotation, 2);
    } else if (m_rotationDaily->isChecked()) {
        Write(m_settings, kWallpaperRotation, 3);
    }
    // Written whichever rotation is chosen, so a stored 5000, shown as 1440, comes back as 1440
    // even when the field was disabled.
    Write(m_settings, kWallpaperRotationEveryXMinutes, m_minutesEdit->value());
    Write(m_settings, kWallpaperRotationEveryDayMinutes, MinutesOfDay(m_timeEdit->time()));
    // Starts at 1 for Random, which is the case when the Random radio is the checked one.
    int sequence = 1;
    if (m_sequenceAscending->isChecked())
        sequence = 2;
    else if (m_sequenceDescending->isChecked())
        sequence = 3;
    else if (m_sequenceShuffle->isChecked())
        sequence = 4;
    Write(m_settings, kWallpaperSequence, sequence);
    // Closes the dialog with Accepted only after every setting has been written.
    QDialog::accept();
}
