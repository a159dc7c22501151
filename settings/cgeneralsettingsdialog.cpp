/*
 * Builds a fixed-size dialog with page names in a tree on the left and the pages in a stacked
 * layout on the right. Each page is kept as a record (tree item, caption, page) in m_pages, in the
 * order the constructor adds them; "Online Sources" is added only when sources is given. Changing
 * the tree's current item runs OnSelectionChanged, which asks the page being left to validate and
 * puts the selection back if it refuses. Pages are loaded once the first page is selected. accept
 * validates every page before saving any of them.
 */
#include "cgeneralsettingsdialog.h"

#include "cgeneralsettingspageclipboardimages.h"
#include "cgeneralsettingspagegeneral.h"
#include "cgeneralsettingspagenewversions.h"
#include "cgeneralsettingspagenuvora.h"
#include "cgeneralsettingspageonlinesources.h"
#include "cguiextbutton.h"
#include "iconbutton.h"
#include "lockscreenchoice.h"
#include "resourceicon.h"
#include "resourceids.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

// The buttons are made together with their icons from BitmapId; the members are initialised in
// their declaration order.
CGeneralSettingsDialog::CGeneralSettingsDialog(SettingsBackend& settings, QWidget* parent,
                                               MonitorChoices monitors, OnlineSourcesAccess* sources)
    : QDialog(parent), m_tree(new QTreeWidget(this)), m_caption(new QLabel(this)),
      m_pageFrame(new QWidget(this)), m_help(MakeIconButton(tr("Help"), "helpButton", BitmapId::Help, this)),
      m_ok(MakeIconButton(tr("OK"), "okButton", BitmapId::Ok, this)),
      m_cancel(MakeIconButton(tr("Cancel"), "cancelButton", BitmapId::Cancel, this)) {
    setObjectName(QStringLiteral("generalSettingsDialog"));
    setWindowTitle(tr("General Settings"));
    setWindowIcon(BitmapIcon(BitmapId::GeneralSettings));
    // A fixed-size window: no maximise or minimise button in its title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    m_background.Apply(*this);

    m_tree->setObjectName(QStringLiteral("pageTree"));
    m_tree->setAccessibleName(tr("Settings pages"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(false);
    // A starting width that is widened later, once the page names are in the tree.
    m_tree->setFixedWidth(150);
    m_caption->setObjectName(QStringLiteral("pageCaption"));
    m_captionFont.CreateBoldCopy(*m_caption);
    m_caption->setFont(m_captionFont.Font());
    // Enter presses OK.
    m_ok->setDefault(true);

    // Every page lies in the same place and only the selected one is shown; the place is as large as
    // the largest page, so the window keeps its size from page to page.
    m_pageStack = new QStackedLayout(m_pageFrame);
    // No margins, so the page fills the frame and lines up with the caption above it.
    m_pageStack->setContentsMargins(0, 0, 0, 0);
    // monitors is moved into the General page, which builds its Monitors group from it.
    AddPage(tr("General"), new CGeneralSettingsPageGeneral(settings, std::move(monitors), m_pageFrame));
    AddPage(tr("New Wallpapers"), new CGeneralSettingsPageNuvora(settings, m_pageFrame));
    AddPage(tr("New Versions"), new CGeneralSettingsPageNewVersions(settings, m_pageFrame));
    AddPage(tr("Clipboard Images"), new CGeneralSettingsPageClipboardImages(settings, m_pageFrame));
    if (sources)
        AddPage(tr("Online Sources"), new CGeneralSettingsPageOnlineSources(*sources, settings, m_pageFrame));
    // Pages join the stack only after all records exist, so their stack order follows m_pages.
    for (const PREF_DIALOG_DATA& record : m_pages)
        m_pageStack->addWidget(record.pPage);

    auto* right = new QVBoxLayout;
    right->addWidget(m_caption);
    right->addSpacing(6);
    right->addWidget(m_pageFrame, 1);
    auto* body = new QHBoxLayout;
    body->addWidget(m_tree);
    body->addSpacing(6);
    body->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_help);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addSpacing(4);
    layout->addLayout(buttons);
    // Not resizable: the window keeps the size its pages need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected before the first item is made current, so that call already sets the caption and
    // the visible page.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &CGeneralSettingsDialog::OnSelectionChanged);
    connect(m_help, &QPushButton::clicked, this,
            [this] { emit helpRequested(HelpContext::GeneralSettings); });
    // F1 clicks the Help button, so both paths emit the same helpRequested signal.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, m_help,
            &QPushButton::click);
    connect(m_ok, &QPushButton::clicked, this, &CGeneralSettingsDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CGeneralSettingsDialog::reject);

    m_tree->expandAll();
    // Needs at least one page; four are always added. previous is null here, so no page is asked
    // to validate.
    m_tree->setCurrentItem(m_pages.front().hItem);
    // Wide enough for the longest page name in the user's language.
    m_tree->resizeColumnToContents(0);
    // The width is the column plus a frame on each side plus 8 pixels, and never less than the
    // current width. A 120-pixel column with a 1-pixel frame needs 130, so the width stays at 150.
    m_tree->setFixedWidth(std::max(m_tree->width(), m_tree->columnWidth(0) + 2 * m_tree->frameWidth() + 8));
    // Loaded after all the widgets and connections exist, so each page's load can fill its
    // controls.
    for (const PREF_DIALOG_DATA& record : m_pages) {
        if (record.pPage)
            record.pPage->LoadPage();
    }
}

CGeneralSettingsDialog::~CGeneralSettingsDialog() = default;

void CGeneralSettingsDialog::SetLockScreenUnavailable(const QString& reason) {
    // Finds the first LockScreenChoice among the dialog's descendants, which is the one the
    // General page creates.
    findChild<LockScreenChoice*>()->SetUnavailable(reason);
}

void CGeneralSettingsDialog::AddPage(const QString& caption, CPrefPageBaseDialog* page) {
    // A top-level item appended to the tree, so the tree order matches the order of the AddPage
    // calls.
    auto* item = new QTreeWidgetItem(m_tree, QStringList{caption});
    m_pages.push_back({item, caption, page});
}

void CGeneralSettingsDialog::RemovePage(const QString& objectName) {
    // Matches on the page's objectName, for example "clipboardImagesPage". An unknown name leaves
    // everything as it is.
    const auto found = std::ranges::find_if(
        m_pages, [&](const PREF_DIALOG_DATA& record) { return record.pPage->objectName() == objectName; });
    if (found == m_pages.end())
        return;
    // Blocks currentItemChanged while the page and its item are deleted, so OnSelectionChanged
    // does not run partway through the removal.
    const QSignalBlocker blocker(m_tree);
    m_pageStack->removeWidget(found->pPage);
    delete found->pPage;
    delete found->hItem;
    m_pages.erase(found);
    // previous is null, so nothing is validated. The caption and the stack follow whatever item
    // the tree now has as current.
    OnSelectionChanged(m_tree->currentItem(), nullptr);
}

const PREF_DIALOG_DATA* CGeneralSettingsDialog::FindPage(const QTreeWidgetItem* item) const {
    for (const PREF_DIALOG_DATA& record : m_pages) {
        // A null item matches no record, so FindPage(nullptr) gives nullptr.
        if (record.pPage && record.hItem == item)
            return &record;
    }
    return nullptr;
}

void CGeneralSettingsDialog::OnSelectionChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    // On the first selection or after a removal, previous is null and nothing is validated. A
    // refusal leaves both the caption and the stack unchanged.
    if (const PREF_DIALOG_DATA* left = FindPage(previous); left && !left->pPage->ValidatePage()) {
        // The page stays in view, and so does its entry.
        const QSignalBlocker blocker(m_tree);
        m_tree->setCurrentItem(previous);
        return;
    }
    // Cleared first, so an item with no page leaves the caption empty.
    m_caption->clear();
    if (const PREF_DIALOG_DATA* shown = FindPage(current)) {
        m_caption->setText(shown->strCaption);
        // Shows this page and hides every other one.
        m_pageStack->setCurrentWidget(shown->pPage);
    }
}

void CGeneralSettingsDialog::accept() {
    // The first pass only validates, so nothing is saved unless every page agrees. The first
    // refusal stops it and the dialog stays open.
    for (const PREF_DIALOG_DATA& record : m_pages) {
        if (record.pPage && !record.pPage->ValidatePage())
            return;
    }
    // Whatever each SavePage returns, the dialog then closes.
    for (const PREF_DIALOG_DATA& record : m_pages) {
        if (record.pPage)
            record.pPage->SavePage();
    }
    QDialog::accept();
}
