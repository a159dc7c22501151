/*
 * A settings pane that shows and edits the display settings of the category the host has selected,
 * one record in the host's database at a time. The constructor builds the controls and then calls
 * LoadSettings, which needs them. LoadSettings fills every control from the record with their
 * signals blocked, so filling writes nothing back. After that, each user change goes to one
 * handler, which writes one field into the record, saves the whole database and draws the preview
 * again. UpdateControlStates runs after loading and after changes that affect other controls, and
 * it shows, hides, enables or disables controls to match.
 */
#include "cintcategorydialog.h"

#include "categorypreview.h"
#include "cguiextbutton.h"
#include "cguiextfont.h"
#include "cguiextmsgwnd.h"
#include "cguiexttooltipctrl.h"
#include "colourpickerbutton.h"
#include "colourtext.h"
#include "covdatabase.h"
#include "cpanehost.h"
#include "iconbutton.h"
#include "panebottomrow.h"
#include "panedefaultbutton.h"
#include "panehelpkey.h"
#include "resourceids.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <ctime>

namespace {

// Marked with QT_TRANSLATE_NOOP under the "CIntCategoryDialog" context, so tr and
// QCoreApplication::translate can look it up when it is used. It is the first entry of the
// position, quality and colour lists, and SetDefaultEntry takes it out for All Categories.
const char kDefaultEntry[] =
    QT_TRANSLATE_NOOP("CIntCategoryDialog", "Default - (Value from 'All Categories')");
// The background colour entries carry these keys; "Custom" stands for the picker's colour.
const char kColourDefault[] = "Default";
const char kColourGlobalTint[] = "Global Tint";
// Custom is never stored as such. OnBackgroundColourChanged writes the picker's colour as text in
// its place, and LoadSettings reads any stored text that is not one of the other keys as that kind
// of colour.
const char kColourCustom[] = "Custom";
const char kColourRandom[] = "Random";

// Shown in the message panel when the selected category has a name. kRootText is shown when the
// name is empty, which stands for All Categories.
const char kNamedCategoryText[] = QT_TRANSLATE_NOOP(
    "CIntCategoryDialog", "Parameters other than 'Default' specified in this category will be used "
                          "instead of the ones specified in the root ('All Categories').");
const char kRootText[] =
    QT_TRANSLATE_NOOP("CIntCategoryDialog",
                      "Parameters specified in this root category ('All Categories') will be used in each "
                      "category where the parameter is set to 'Default'.");

// Parented to parent, so the widget lives as long as its group. The object name is read as Latin-1
// text.
QComboBox* MakeCombo(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setAccessibleName(accessibleName);
    return combo;
}

// Shows the month's name and the day, for example "March 5". With wrapping on, stepping past the
// end of a field starts it again at its other end.
QDateTimeEdit* MakePeriodPicker(const char* name, const QString& accessibleName, QWidget* parent) {
    auto* picker = new QDateTimeEdit(parent);
    picker->setObjectName(QLatin1String(name));
    picker->setAccessibleName(accessibleName);
    picker->setDisplayFormat(QStringLiteral("MMMM d"));
    picker->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only month and day count, so the year 2000 (a leap year: 29 February can be chosen) is kept.
    picker->setDateRange(QDate(2000, 1, 1), QDate(2000, 12, 31));
    picker->setWrapping(true);
    return picker;
}

// A period bound as the picker shows it: its month and day in the year 2000.
QDate PeriodDate(int64_t stamp) {
    // The stamp is read as seconds and broken into local time, and only the month and day are
    // kept. A month index of 1 and day 29 give 29 February 2000, which is valid because 2000 is a
    // leap year. If localtime_r fails, local stays zeroed and gives day 0, which is invalid, so
    // the fallback of 1 January is used.
    const std::time_t moment = static_cast<std::time_t>(stamp);
    std::tm local{};
    localtime_r(&moment, &local);
    const QDate date(2000, local.tm_mon + 1, local.tm_mday);
    return date.isValid() ? date : QDate(2000, 1, 1);
}

// The colour a category stores as text; a text that is not a number is black.
QColor ColourOf(const std::string& text) {
    // Red sits in the lowest byte, green in the next and blue in the third. For example, 0xFF8000
    // gives red 0x00, green 0x80 and blue 0xFF.
    const uint32_t value = ColourFromText(text);
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

// Packs the colour the same way ColourOf unpacks it, so the two are inverses. Pure red (255, 0, 0)
// becomes the text of 255.
std::string ColourText(const QColor& colour) {
    return ColourToText(static_cast<uint32_t>(colour.red()) | static_cast<uint32_t>(colour.green()) << 8 |
                        static_cast<uint32_t>(colour.blue()) << 16);
}

// Puts the Default entry first in combo when wanted and missing, or takes it out when not wanted.
void SetDefaultEntry(QComboBox& combo, bool wanted, const QVariant& defaultValue) {
    // The entry is recognised only by its data in row 0. It is inserted there, because the list's
    // handlers store currentData and callers use findData, so the row number does not matter. A
    // free function has no tr, so translate is called with the class's context.
    const bool present = combo.count() > 0 && combo.itemData(0) == defaultValue;
    if (wanted && !present)
        combo.insertItem(0, QCoreApplication::translate("CIntCategoryDialog", kDefaultEntry), defaultValue);
    else if (!wanted && present)
        combo.removeItem(0);
}

} // namespace

// The background is applied first. BuildControls must run before LoadSettings, which reads and
// writes every control.
CIntCategoryDialog::CIntCategoryDialog(CPaneHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("categorySettingsPane"));
    m_background.Apply(*this);
    BuildControls();
    LoadSettings();
}

CIntCategoryDialog::~CIntCategoryDialog() = default;

void CIntCategoryDialog::BuildControls() {
    // Each list entry carries, as its data, the value stored in the record. LoadSettings selects
    // entries with findData, and the handlers store currentData.
    m_positionGroup = new QGroupBox(tr("Resize Position"), this);
    m_positionGroup->setObjectName(QStringLiteral("resizePositionGroup"));
    m_position = MakeCombo("resizePosition", tr("Resize Position"), m_positionGroup);
    m_position->addItem(tr(kDefaultEntry), RP_Default);
    m_position->addItem(tr("Best Fit"), RP_BestFit);
    m_position->addItem(tr("Center"), RP_Center);
    m_position->addItem(tr("Tile"), RP_Tile);
    m_position->addItem(tr("Stretch"), RP_Stretch);

    m_qualityGroup = new QGroupBox(tr("Resize Quality"), this);
    m_qualityGroup->setObjectName(QStringLiteral("resizeQualityGroup"));
    m_quality = MakeCombo("resizeQuality", tr("Resize Quality"), m_qualityGroup);
    m_quality->addItem(tr(kDefaultEntry), RQ_Default);
    m_quality->addItem(tr("Best Quality"), RQ_Best);
    m_quality->addItem(tr("Keep Pixel Appearance"), RQ_KeepPixelAppearance);

    m_colourGroup = new QGroupBox(tr("Background Color"), this);
    m_colourGroup->setObjectName(QStringLiteral("backgroundColorGroup"));
    m_colourMode = MakeCombo("backgroundColorMode", tr("Background Color"), m_colourGroup);
    m_colourMode->addItem(tr(kDefaultEntry), kColourDefault);
    m_colourMode->addItem(tr("Global Tint"), kColourGlobalTint);
    m_colourMode->addItem(tr("Custom"), kColourCustom);
    m_colourMode->addItem(tr("Random"), kColourRandom);
    m_colourButton = new ColourPickerButton(m_colourGroup);
    m_colourButton->setObjectName(QStringLiteral("backgroundColorButton"));
    m_colourButton->setAccessibleName(tr("Background Color"));

    m_timeFrameGroup = new QGroupBox(tr("Valid Time Frame"), this);
    m_timeFrameGroup->setObjectName(QStringLiteral("validTimeFrameGroup"));
    m_timeFrame = MakeCombo("validTimeFrame", tr("Valid Time Frame"), m_timeFrameGroup);
    // The time frame list has no Default entry: even a named category keeps its own period.
    m_timeFrame->addItem(tr("Shown Everyday"), VTF_ShownEveryDay);
    m_timeFrame->addItem(tr("Shown On A Specific Period"), VTF_ShownOnASpecificPeriod);
    m_from = MakePeriodPicker("periodFrom", tr("From"), m_timeFrameGroup);
    m_fromLabel = new QLabel(tr("From"), m_timeFrameGroup);
    m_fromLabel->setObjectName(QStringLiteral("fromLabel"));
    m_fromLabel->setBuddy(m_from);
    m_to = MakePeriodPicker("periodTo", tr("To"), m_timeFrameGroup);
    m_toLabel = new QLabel(tr("To"), m_timeFrameGroup);
    m_toLabel->setObjectName(QStringLiteral("toLabel"));
    m_toLabel->setBuddy(m_to);

    m_apply = MakeIconButton(tr("Apply"), "applyButton", BitmapId::Apply, this);
    m_apply->setDefault(true);
    m_help = MakeIconButton(tr("Help"), "helpButton", BitmapId::Help, this);
    m_message = new CGUIExtMsgWnd(this);
    m_message->setObjectName(QStringLiteral("explanation"));
    // Room for seven lines of its text (the panel keeps eight pixels above and below them).
    m_message->setMinimumHeight(m_message->fontMetrics().lineSpacing() * 7 + 16);
    m_preview = new CategoryPreview(this);
    m_preview->setObjectName(QStringLiteral("preview"));

    // The lists keep the width of their longest entry, the Default one included, whether it is
    // there or not.
    for (QComboBox* combo : {m_position, m_quality, m_colourMode, m_timeFrame})
        combo->setFixedWidth(combo->sizeHint().width());

    // The group captions are bold; the controls inside keep the pane's own font.
    MakeGroupCaptionsBold({m_positionGroup, m_qualityGroup, m_colourGroup, m_timeFrameGroup}, *this);

    // The groups grow in width only; the lists and pickers keep their size at the left.
    for (auto [group, combo] :
         {std::pair{m_positionGroup, m_position}, std::pair{m_qualityGroup, m_quality}}) {
        // Built on the group, so the group takes this row as its layout.
        auto* row = new QHBoxLayout(group);
        row->addWidget(combo);
        row->addStretch();
    }
    auto* colourRow = new QHBoxLayout(m_colourGroup);
    colourRow->addWidget(m_colourMode);
    colourRow->addSpacing(8);
    colourRow->addWidget(m_colourButton);
    colourRow->addStretch();
    // Created without a parent. It is owned once timeFrameLayout adds it below the time frame
    // list.
    auto* periodRow = new QHBoxLayout;
    periodRow->addSpacing(4);
    periodRow->addWidget(m_fromLabel);
    periodRow->addWidget(m_from);
    periodRow->addSpacing(8);
    periodRow->addWidget(m_toLabel);
    periodRow->addWidget(m_to);
    periodRow->addStretch();
    auto* timeFrameLayout = new QVBoxLayout(m_timeFrameGroup);
    auto* timeFrameRow = new QHBoxLayout;
    timeFrameRow->addWidget(m_timeFrame);
    timeFrameRow->addStretch();
    timeFrameLayout->addLayout(timeFrameRow);
    timeFrameLayout->addLayout(periodRow);

    QHBoxLayout* bottom = MakePaneBottomRow(m_message, m_preview, m_apply, m_help);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_positionGroup);
    layout->addWidget(m_qualityGroup);
    layout->addWidget(m_colourGroup);
    layout->addWidget(m_timeFrameGroup);
    // The stretch keeps the groups at the top and pushes the bottom row to the pane's lower edge.
    layout->addStretch();
    layout->addSpacing(8);
    layout->addLayout(bottom);

    m_toolTips = new CGUIExtToolTipCtrl(this);
    m_toolTips->AddTool(m_position, tr("This option affects the screen position of each wallpaper."));
    m_toolTips->AddTool(m_quality,
                        tr("This option affects the quality of the image when the \noriginal image "
                           "needs to be resized to fit your desktop. "));
    m_toolTips->AddTool(
        m_colourMode, tr("This parameter represents the background color of images resized \nwith the value "
                         "'Best Fit' or 'Center' to whatever you specified. \nThe background color is "
                         "represented by the space left around the \nimage if it does not fill the entire "
                         "screen."));
    m_toolTips->AddTool(
        m_timeFrame, tr("Determine the period of the year the \nwallpapers are displayed on your desktop."));
    m_toolTips->AddTool(m_apply,
                        tr("Click the 'Apply' button to immediately update your desktop wallpaper with "
                           "the options above. \nThis function may or may not show a different "
                           "wallpaper depending on the options you changed."));

    // Only the user's choices reach these: LoadSettings blocks the controls' signals while it fills
    // them.
    connect(m_position, &QComboBox::currentIndexChanged, this, &CIntCategoryDialog::OnResizePositionChanged);
    connect(m_quality, &QComboBox::currentIndexChanged, this, &CIntCategoryDialog::OnResizeQualityChanged);
    connect(m_colourMode, &QComboBox::currentIndexChanged, this,
            &CIntCategoryDialog::OnBackgroundColourChanged);
    connect(m_colourButton, &ColourPickerButton::colourChosen, this, &CIntCategoryDialog::OnColourChosen);
    connect(m_timeFrame, &QComboBox::currentIndexChanged, this, &CIntCategoryDialog::OnTimeFrameChanged);
    // The lambdas tell the shared handler which picker changed, so only that bound is written.
    connect(m_from, &QDateTimeEdit::dateTimeChanged, this, [this] { OnPeriodDateChanged(m_from); });
    connect(m_to, &QDateTimeEdit::dateTimeChanged, this, [this] { OnPeriodDateChanged(m_to); });
    connect(m_apply, &QPushButton::clicked, this, &CIntCategoryDialog::OnApply);
    connect(m_help, &QPushButton::clicked, this,
            [this] { m_host.OpenHelpPage(HelpContext::CategorySettingsPane); });
    new PaneHelpKey(*this, [this] { m_host.OpenHelpPage(HelpContext::CategorySettingsPane); });
    new PaneDefaultButton(*this, *m_apply);
}

// The record is looked up by the selected name on every call rather than kept. A category removed
// meanwhile therefore gives null, and every handler then returns without writing.
COVCategory* CIntCategoryDialog::CurrentRecord() {
    return m_host.Database().FindCategory(m_host.GetSelectedCategory().toStdString());
}

// An empty name stands for All Categories. If no record is found, the controls keep what they
// showed before.
void CIntCategoryDialog::LoadSettings() {
    const std::string category = m_host.GetSelectedCategory().toStdString();
    const COVCategory* record = m_host.Database().FindCategory(category);
    if (!record)
        return;
    const bool named = !category.empty();
    {
        // The blockers end at the closing brace, before the message, UpdateControlStates and the
        // preview run.
        const QSignalBlocker blockPosition(m_position), blockQuality(m_quality), blockColour(m_colourMode),
            blockTimeFrame(m_timeFrame), blockFrom(m_from), blockTo(m_to);
        // Run before the current entries are chosen, so that findData sees the list as it is for
        // this category.
        SetDefaultEntry(*m_position, named, RP_Default);
        SetDefaultEntry(*m_quality, named, RQ_Default);
        SetDefaultEntry(*m_colourMode, named, kColourDefault);

        // A stored value outside the known ones falls back to Best Fit, and so does Default in All
        // Categories, whose list no longer has that entry and where findData would return -1. For
        // example, All Categories with RP_Default shows Best Fit. A stored Best Fit also takes
        // this fallback path and lands on the same entry.
        const int32_t position = record->ResizePosition;
        const bool knownPosition = position == RP_Tile || position == RP_Center || position == RP_Stretch ||
                                   (position == RP_Default && named);
        m_position->setCurrentIndex(m_position->findData(knownPosition ? position : RP_BestFit));
        const int32_t quality = record->ResizeQuality;
        // Same rule as the position: anything else, and Default in All Categories, is shown as
        // Best Quality.
        const bool knownQuality = quality == RQ_KeepPixelAppearance || (quality == RQ_Default && named);
        m_quality->setCurrentIndex(m_quality->findData(knownQuality ? quality : RQ_Best));

        // Reset first, so a custom colour from the previously shown category does not stay on the
        // hidden button.
        m_colourButton->SetColour(Qt::black);
        const std::string& colour = record->BackgroundColor;
        // The three keys are selected by name. Any other text, including Default in All
        // Categories, selects Custom and shows whatever colour ColourOf reads from it.
        if ((colour == kColourDefault && named) || colour == kColourGlobalTint || colour == kColourRandom) {
            m_colourMode->setCurrentIndex(m_colourMode->findData(QString::fromStdString(colour)));
        } else {
            m_colourMode->setCurrentIndex(m_colourMode->findData(kColourCustom));
            m_colourButton->SetColour(ColourOf(colour));
        }

        if (record->ValidTimeFrame == VTF_ShownOnASpecificPeriod) {
            m_timeFrame->setCurrentIndex(m_timeFrame->findData(VTF_ShownOnASpecificPeriod));
            m_from->setDate(PeriodDate(record->TimeFrom));
            m_to->setDate(PeriodDate(record->TimeTo));
        } else {
            m_timeFrame->setCurrentIndex(m_timeFrame->findData(VTF_ShownEveryDay));
            // The dates are reset to the whole year only for a real Shown Everyday. For any other
            // value, the pickers keep the previous category's dates.
            if (record->ValidTimeFrame == VTF_ShownEveryDay) {
                m_from->setDate(QDate(2000, 1, 1));
                m_to->setDate(QDate(2000, 12, 31));
            }
        }
    }
    // Both texts were marked for the class's context, so tr can translate whichever one is chosen.
    m_message->SetText(tr(named ? kNamedCategoryText : kRootText));
    UpdateControlStates();
    UpdatePreview();
}

// The colour button is shown only for Custom. The colour group is disabled for Tile and Stretch,
// so every other position, Default included, leaves it enabled.
void CIntCategoryDialog::UpdateControlStates() {
    m_colourButton->setVisible(m_colourMode->currentData() == kColourCustom);

    const QVariant position = m_position->currentData();
    const bool colourMatters = position != RP_Tile && position != RP_Stretch;
    m_colourGroup->setEnabled(colourMatters);

    // The From and To pickers and their labels are enabled only while "Shown On A Specific Period"
    // is selected.
    const bool period = m_timeFrame->currentData() == VTF_ShownOnASpecificPeriod;
    for (QWidget* control : {static_cast<QWidget*>(m_fromLabel), static_cast<QWidget*>(m_from),
                             static_cast<QWidget*>(m_toLabel), static_cast<QWidget*>(m_to)})
        control->setEnabled(period);

    // All Categories has no period of its own.
    const bool named = !m_host.GetSelectedCategory().isEmpty();
    m_timeFrameGroup->setVisible(named);
}

// The whole database is saved after every single change.
void CIntCategoryDialog::SaveChanges() {
    m_host.Database().SaveAll();
    UpdatePreview();
}

void CIntCategoryDialog::UpdatePreview() {
    m_preview->Update(m_host.Database(), m_host.GetSelectedCategory().toStdString());
}

// Also updates the control states, because whether the colour group is enabled depends on the
// position.
void CIntCategoryDialog::OnResizePositionChanged() {
    COVCategory* record = CurrentRecord();
    if (!record)
        return;
    record->ResizePosition = m_position->currentData().toInt();
    SaveChanges();
    UpdateControlStates();
}

// Quality affects no other control, so the control states are not updated.
void CIntCategoryDialog::OnResizeQualityChanged() {
    COVCategory* record = CurrentRecord();
    if (!record)
        return;
    record->ResizeQuality = m_quality->currentData().toInt();
    SaveChanges();
}

// Custom stores the picker's current colour. Choosing Custom while the picker shows black stores
// the text of 0. Every other entry stores its key.
void CIntCategoryDialog::OnBackgroundColourChanged() {
    COVCategory* record = CurrentRecord();
    if (!record)
        return;
    const QString mode = m_colourMode->currentData().toString();
    if (mode == kColourCustom) {
        record->BackgroundColor = ColourText(m_colourButton->Colour());
    } else {
        record->BackgroundColor = mode.toStdString();
    }
    SaveChanges();
    UpdateControlStates();
}

// The button is visible only in Custom mode, so a chosen colour always replaces a custom colour.
void CIntCategoryDialog::OnColourChosen(const QColor& colour) {
    COVCategory* record = CurrentRecord();
    if (!record)
        return;
    record->BackgroundColor = ColourText(colour);
    SaveChanges();
}

// The control states are updated before the record check, so the pickers follow the list even when
// the category is gone.
void CIntCategoryDialog::OnTimeFrameChanged() {
    UpdateControlStates();
    COVCategory* record = CurrentRecord();
    if (!record)
        return;
    // The dates stay as stored until a picker is changed.
    record->ValidTimeFrame = m_timeFrame->currentData() == VTF_ShownOnASpecificPeriod
                                 ? VTF_ShownOnASpecificPeriod
                                 : VTF_ShownEveryDay;
    SaveChanges();
}

// Only the bound that changed is written, as its month and day from the picker's year-2000 date.
void CIntCategoryDialog::OnPeriodDateChanged(QDateTimeEdit* picker) {
    COVCategory* record = CurrentRecord();
    if (!record)
        return;
    const QDate date = picker->date();
    (picker == m_from ? record->TimeFrom : record->TimeTo) = MakePeriodDay(date.month(), date.day());
    SaveChanges();
}

void CIntCategoryDialog::OnApply() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor comes back when the main window has shown the wallpaper again, whether or not this
    // pane still exists then.
    m_host.RefreshWallpaper([](bool) { QApplication::restoreOverrideCursor(); });
}
