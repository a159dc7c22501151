/*
 * An effects pane that lists the selected category's effects and edits them in the host's
 * database. Row n of the table is the n-th effect that GetEffectIndex finds for the category, and
 * that index points into database.Effects(). Every change to the list saves the database and then
 * rebuilds all rows through LoadEffects. LoadEffects keeps the selected row, refreshes the
 * probability box and the buttons through OnItemChanged, shows the resulting order of effects and
 * updates the preview. The blend list maps its entries to stored modes through kBlendModes.
 */
#include "cinteffectdialog.h"

#include "categorypreview.h"
#include "cguiextbutton.h"
#include "cguiextmsgwnd.h"
#include "cguiexttooltipctrl.h"
#include "covdatabase.h"
#include "cpanehost.h"
#include "effectdisplayname.h"
#include "effectnames.h"
#include "iconbutton.h"
#include "panebottomrow.h"
#include "panedefaultbutton.h"
#include "panehelpkey.h"
#include "resourceids.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The smallest width of the Probability column, in pixels. SetColumnWidths widens it for a longer
// heading.
constexpr int kProbabilityColumnWidth = 100;

// %1 receives the display names of the resulting effects, joined with ", ".
const char kOrderText[] = QT_TRANSLATE_NOOP(
    "CIntEffectDialog", "The resulting effects in this category will be applied in the following order: %1.");
const char kNoEffectText[] =
    QT_TRANSLATE_NOOP("CIntEffectDialog", "There is no effect in the list. No effect will be applied.");

// The blend list's entries, in order, and the blend mode each stores.
constexpr int32_t kBlendModes[] = {BM_ApplyAfter, BM_ApplyBefore, BM_Replace};

} // namespace

// UpdateEffectButtons is also called here because LoadEffects returns early, without reaching
// OnItemChanged, when the category has no record.
CIntEffectDialog::CIntEffectDialog(CPaneHost& host, QWidget* parent) : QWidget(parent), m_host(host) {
    setObjectName(QStringLiteral("effectsPane"));
    m_background.Apply(*this);
    BuildControls();
    LoadEffects();
    UpdateEffectButtons();
}

CIntEffectDialog::~CIntEffectDialog() = default;

void CIntEffectDialog::BuildControls() {
    // The table starts with no rows and two columns. Cells cannot be edited, and the column widths
    // come only from SetColumnWidths.
    m_list = new QTableWidget(0, 2, this);
    m_list->setObjectName(QStringLiteral("effectList"));
    m_list->setAccessibleName(tr("Effects"));
    m_list->setHorizontalHeaderLabels({tr("Effect"), tr("Probability")});
    m_list->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_list->horizontalHeader()->setSectionsClickable(false);
    m_list->horizontalHeader()->setHighlightSections(false);
    m_list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->verticalHeader()->hide();
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setShowGrid(true);
    m_list->setWordWrap(false);

    m_add = MakeIconButton(tr("Add"), "addButton", BitmapId::Add, this);
    m_delete = MakeIconButton(tr("Delete"), "deleteButton", BitmapId::Delete, this);
    m_moveUp = MakeIconButton(tr("Move Up"), "moveUpButton", BitmapId::MoveUp, this);
    m_moveDown = MakeIconButton(tr("Move Down"), "moveDownButton", BitmapId::MoveDown, this);

    // Built once; the names are texts, not mnemonics ("Black & White").
    m_effectMenu = new QMenu(this);
    m_effectMenu->setObjectName(QStringLiteral("effectMenu"));
    for (const char* name : EffectNames()) {
        QAction* action = m_effectMenu->addAction(EffectDisplayName(name).replace('&', QStringLiteral("&&")));
        // The action's data carries the effect's stored name, which the triggered handler passes
        // to OnEffectChosen. The shown text is only the display name.
        action->setData(QString::fromUtf8(name));
    }

    m_blendMode = new QComboBox(this);
    m_blendMode->setObjectName(QStringLiteral("blendMode"));
    m_blendMode->setAccessibleName(tr("How the effects combine with those of All Categories"));
    // The order of these entries must match kBlendModes, since the current index is used as a
    // position in that array.
    m_blendMode->addItems({tr("Apply the effects after 'All Categories'"),
                           tr("Apply the effects before 'All Categories'"),
                           tr("Consider only these effects")});

    m_probability = new QSpinBox(this);
    m_probability->setObjectName(QStringLiteral("probability"));
    // A probability is a percentage from 0 to 100.
    m_probability->setRange(0, 100);
    m_probability->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_probability->setAccessibleName(tr("Probability (%)"));
    m_probabilityLabel = new QLabel(tr("Probability (%):"), this);
    m_probabilityLabel->setObjectName(QStringLiteral("probabilityLabel"));
    m_probabilityLabel->setBuddy(m_probability);

    m_apply = MakeIconButton(tr("Apply"), "applyButton", BitmapId::Apply, this);
    m_apply->setDefault(true);
    m_help = MakeIconButton(tr("Help"), "helpButton", BitmapId::Help, this);
    m_message = new CGUIExtMsgWnd(this);
    m_message->setObjectName(QStringLiteral("effectOrder"));
    // Room for seven lines of its text (the panel keeps eight pixels above and below them).
    m_message->setMinimumHeight(m_message->fontMetrics().lineSpacing() * 7 + 16);
    m_preview = new CategoryPreview(this);
    m_preview->setObjectName(QStringLiteral("preview"));

    // The list grows both ways; the buttons and the probability keep to the right, the blend list
    // grows in width.
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch();
    for (CGUIExtButton* button : {m_add, m_delete, m_moveUp, m_moveDown})
        listButtons->addWidget(button);
    auto* probabilityRow = new QHBoxLayout;
    probabilityRow->addStretch();
    probabilityRow->addWidget(m_probabilityLabel);
    probabilityRow->addWidget(m_probability);

    QHBoxLayout* bottom = MakePaneBottomRow(m_message, m_preview, m_apply, m_help);

    auto* layout = new QVBoxLayout(this);
    // The stretch factor of 1 gives all spare height to the list.
    layout->addWidget(m_list, 1);
    layout->addLayout(listButtons);
    layout->addSpacing(4);
    layout->addWidget(m_blendMode);
    layout->addLayout(probabilityRow);
    layout->addSpacing(8);
    layout->addLayout(bottom);

    m_toolTips = new CGUIExtToolTipCtrl(this);
    m_toolTips->AddTool(m_probability,
                        tr("This number represents the percentage of chance that \nthe wallpaper "
                           "manager applies the selected effect."));
    m_toolTips->AddTool(m_apply,
                        tr("Click the 'Apply' button to immediately update your desktop wallpaper with "
                           "the options above.\nThis function may or may not show a different "
                           "wallpaper depending on the options you changed."));

    // Lets eventFilter see the viewport's resize events.
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &CIntEffectDialog::OnItemChanged);
    // With Qt::WidgetShortcut, the Delete key acts only while the list itself has focus.
    auto* deleteKey = new QShortcut(QKeySequence::Delete, m_list, nullptr, nullptr, Qt::WidgetShortcut);
    connect(deleteKey, &QShortcut::activated, this, &CIntEffectDialog::OnDelete);
    connect(m_add, &QPushButton::clicked, this, &CIntEffectDialog::OnAdd);
    connect(m_effectMenu, &QMenu::triggered, this,
            [this](QAction* action) { OnEffectChosen(action->data().toString()); });
    connect(m_delete, &QPushButton::clicked, this, &CIntEffectDialog::OnDelete);
    connect(m_moveUp, &QPushButton::clicked, this, [this] { OnMove(-1); });
    connect(m_moveDown, &QPushButton::clicked, this, [this] { OnMove(+1); });
    connect(m_blendMode, &QComboBox::currentIndexChanged, this, &CIntEffectDialog::OnBlendModeChanged);
    // textChanged is used rather than valueChanged, so that an emptied box reaches the handler as
    // a text that is not a number.
    connect(m_probability, &QSpinBox::textChanged, this, &CIntEffectDialog::OnProbabilityChanged);
    connect(m_apply, &QPushButton::clicked, this, &CIntEffectDialog::OnApply);
    connect(m_help, &QPushButton::clicked, this, [this] { m_host.OpenHelpPage(HelpContext::EffectsPane); });
    new PaneHelpKey(*this, [this] { m_host.OpenHelpPage(HelpContext::EffectsPane); });
    new PaneDefaultButton(*this, *m_apply);
}

std::string CIntEffectDialog::Category() const {
    return m_host.GetSelectedCategory().toStdString();
}

// The list allows one selected row at most. -1 means no row is selected.
int CIntEffectDialog::SelectedRow() const {
    const QList<QTableWidgetSelectionRange> ranges = m_list->selectedRanges();
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

// Makes row the current row and selects the whole row, replacing any earlier selection.
void CIntEffectDialog::SelectRow(int row) {
    m_list->setCurrentCell(row, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The selected row is read before the table is cleared, because clearing also drops the selection.
void CIntEffectDialog::LoadEffects() {
    const std::string category = Category();
    COVDatabase& database = m_host.Database();
    const COVCategory* record = database.FindCategory(category);
    if (!record)
        return;
    const int selected = SelectedRow();
    {
        // The rows are rebuilt quietly; the selection is announced once, at the end.
        const QSignalBlocker blockList(m_list), blockBlend(m_blendMode);
        m_list->clearContents();
        m_list->setRowCount(0);
        // Rows are added until GetEffectIndex returns a negative index for position n.
        for (int n = 0;; ++n) {
            const int index = database.GetEffectIndex(category, n);
            if (index < 0)
                break;
            const COVEffect& effect = database.Effects()[static_cast<size_t>(index)];
            m_list->insertRow(n);
            m_list->setItem(n, 0, new QTableWidgetItem(EffectDisplayName(effect.Name)));
            // Shows the probability followed by a percent sign, for example "40%".
            auto* probability = new QTableWidgetItem(QStringLiteral("%1%").arg(effect.ActiveProbability));
            probability->setTextAlignment(Qt::AlignCenter);
            m_list->setItem(n, 1, probability);
        }
        // If the stored blend mode is not in kBlendModes, the list keeps the entry it showed
        // before.
        for (int position = 0; position < static_cast<int>(std::size(kBlendModes)); ++position) {
            if (kBlendModes[position] == record->BlendMode)
                m_blendMode->setCurrentIndex(position);
        }
        // The old row is clamped to the new last row. Deleting the last of three selected rows
        // gives min(2, 1) = 1.
        if (selected >= 0 && m_list->rowCount() > 0)
            SelectRow(std::min(selected, m_list->rowCount() - 1));
    }
    OnItemChanged();
    ShowEffectOrder();
    m_preview->Update(database, category);
}

// With three rows, row 0 disables Move Up and row 2 disables Move Down. With no selection, Delete
// and both move buttons are disabled, and the probability is hidden.
void CIntEffectDialog::UpdateEffectButtons() {
    const int selected = SelectedRow();
    const int count = m_list->rowCount();
    m_delete->setEnabled(selected >= 0);
    m_moveUp->setEnabled(selected > 0);
    m_moveDown->setEnabled(selected >= 0 && selected < count - 1);
    for (QWidget* control : {static_cast<QWidget*>(m_probabilityLabel), static_cast<QWidget*>(m_probability)})
        control->setVisible(selected >= 0);

    SetColumnWidths();
    // All Categories has no other category's effects to combine with, so the blend list is hidden
    // for it.
    m_blendMode->setVisible(!Category().empty());
}

// The resulting effects come from GetEffectiveEffects for the category. The message is hidden for
// All Categories.
void CIntEffectDialog::ShowEffectOrder() {
    const std::string category = Category();
    if (category.empty()) {
        m_message->hide();
        return;
    }
    std::vector<COVEffect> effects;
    m_host.Database().GetEffectiveEffects(effects, category);
    QStringList names;
    for (const COVEffect& effect : effects)
        names.append(EffectDisplayName(effect.Name));
    m_message->SetText(names.isEmpty() ? tr(kNoEffectText)
                                       : tr(kOrderText).arg(names.join(QStringLiteral(", "))));
    m_message->show();
}

bool CIntEffectDialog::eventFilter(QObject* watched, QEvent* event) {
    // The list's own size is known only once the layout has placed it.
    if (watched == m_list->viewport() && event->type() == QEvent::Resize)
        SetColumnWidths();
    return QWidget::eventFilter(watched, event);
}

// The Probability column takes the larger of 100 and its heading's width plus 16, and the Effect
// column takes the rest, never below 0. A 400-pixel viewport with a 60-pixel heading gives 300 and
// 100. A 120-pixel heading gives 264 and 136.
void CIntEffectDialog::SetColumnWidths() {
    const int width = m_list->viewport()->width();
    // Wide enough for its heading in the user's language, with the header's margins.
    const QHeaderView* header = m_list->horizontalHeader();
    const int probabilityWidth =
        std::max(kProbabilityColumnWidth,
                 header->fontMetrics().horizontalAdvance(m_list->horizontalHeaderItem(1)->text()) + 16);
    m_list->setColumnWidth(0, std::max(width - probabilityWidth, 0));
    m_list->setColumnWidth(1, probabilityWidth);
}

void CIntEffectDialog::SaveChanges() {
    m_host.Database().SaveAll();
}

// Copies the selected effect's probability into the box without signals, so the copy saves
// nothing, and then updates the buttons.
void CIntEffectDialog::OnItemChanged() {
    const int selected = SelectedRow();
    if (selected >= 0) {
        const COVDatabase& database = m_host.Database();
        const int index = database.GetEffectIndex(Category(), selected);
        if (index >= 0) {
            const int probability = database.Effects()[static_cast<size_t>(index)].ActiveProbability;
            // Left alone while it already shows the value, so typing in it is not disturbed.
            if (m_probability->text().isEmpty() || m_probability->value() != probability) {
                const QSignalBlocker block(m_probability);
                m_probability->setValue(probability);
            }
        }
    }
    UpdateEffectButtons();
}

// The menu opens under the Add button's lower-left corner, in screen coordinates. It does not
// block, and the choice arrives through the menu's triggered signal.
void CIntEffectDialog::OnAdd() {
    m_effectMenu->popup(m_add->mapToGlobal(m_add->rect().bottomLeft()));
}

void CIntEffectDialog::OnEffectChosen(const QString& name) {
    COVDatabase& database = m_host.Database();
    // A category removed meanwhile gets no effect: it would be a record of no category.
    if (!database.FindCategory(Category()))
        return;
    // The new effect is stored under the category. The reload then shows it as a new row.
    database.AddEffect(name.toStdString(), Category());
    SaveChanges();
    LoadEffects();
}

void CIntEffectDialog::OnDelete() {
    COVDatabase& database = m_host.Database();
    // If no effect matches the selected row, nothing is removed or saved.
    const int index = database.GetEffectIndex(Category(), SelectedRow());
    if (index < 0)
        return;
    database.RemoveEffectAt(static_cast<size_t>(index));
    SaveChanges();
    LoadEffects();
    UpdateEffectButtons();
}

// Nothing is saved when no row is selected or when MoveEffect returns false.
void CIntEffectDialog::OnMove(int step) {
    const int selected = SelectedRow();
    if (selected < 0 || !m_host.Database().MoveEffect(Category(), selected, step))
        return;
    SaveChanges();
    {
        // The selection is moved to the effect's new row quietly, before the reload. LoadEffects
        // then keeps that row: moving row 1 down leaves row 2 selected.
        const QSignalBlocker block(m_list);
        SelectRow(selected + step);
    }
    LoadEffects();
}

void CIntEffectDialog::OnBlendModeChanged() {
    COVCategory* record = m_host.Database().FindCategory(Category());
    // position is negative when the list has no current entry. Otherwise it indexes kBlendModes.
    const int position = m_blendMode->currentIndex();
    if (!record || position < 0)
        return;
    record->BlendMode = kBlendModes[position];
    SaveChanges();
    ShowEffectOrder();
    m_preview->Update(m_host.Database(), Category());
}

// Each digit typed is saved at once. Typing "45" stores 4 and then 45. During the reload,
// OnItemChanged leaves the box alone because its value already matches.
void CIntEffectDialog::OnProbabilityChanged(const QString& text) {
    // An emptied box stores nothing: the value comes with the next digit typed.
    bool isNumber = false;
    const int probability = text.toInt(&isNumber);
    const int selected = SelectedRow();
    if (!isNumber || selected < 0)
        return;
    COVDatabase& database = m_host.Database();
    const int index = database.GetEffectIndex(Category(), selected);
    if (index < 0)
        return;
    database.Effects()[static_cast<size_t>(index)].ActiveProbability = probability;
    SaveChanges();
    LoadEffects();
    UpdateEffectButtons();
    // Puts the keyboard focus back in the box after the reload, so the next digit goes there.
    m_probability->setFocus();
}

// Sets the wait cursor before asking the host to refresh the wallpaper.
void CIntEffectDialog::OnApply() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The cursor comes back when the main window has shown the wallpaper again, whether or not this
    // pane still exists then.
    m_host.RefreshWallpaper([](bool) { QApplication::restoreOverrideCursor(); });
}
