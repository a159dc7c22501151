/*
 * Shows the collection's categories as one bold "All Categories" root with every named category
 * under it, sorted by name without regard to case. FillTree rebuilds the tree from the host's
 * database. Selection changes ask the host to refresh the panes, except while FillTree itself is
 * changing the tree. Add, rename and delete come from Ins, F2, Del or the context menu; each
 * prompts or asks, then saves, rebuilds and refreshes. Drag and drop runs through the drop target
 * set up in InitView: DragEffect picks the action and highlights the category under the cursor,
 * and OnItemDropped files the dropped wallpapers or files there.
 */
#include "ccategoryview.h"

#include "applicationidentity.h"
#include "categorydrop.h"
#include "cguiextoledroptarget.h"
#include "cguiextstringpromptdialog.h"
#include "covdatabase.h"
#include "cpanehost.h"
#include "iconfrombitmap.h"
#include "nocase.h"
#include "resourceicon.h"
#include "resourceids.h"
#include "wallpaperpathlist.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

namespace {

// The context menu's commands.
constexpr int kAddCategory = 32782;
// Each command's number travels in its QAction's data; a dismissed menu reads as 0, so these must
// stay distinct and nonzero.
constexpr int kDeleteCategory = 32783;
constexpr int kRenameCategory = 32784;

// Where the menu opens when the keyboard asked for it: this far into the tree from its top left.
constexpr int kKeyboardMenuOffset = 8;

// Marked for translation under the "CCategoryView" context and translated where used through tr();
// %1 in kConfirmDelete receives the number of paths.
const char kCategoryExists[] = QT_TRANSLATE_NOOP(
    "CCategoryView", "The category you are trying to add already exists. Please choose a different name.");
const char kNewNameExists[] =
    QT_TRANSLATE_NOOP("CCategoryView", "The new name already exists. Please choose a different name.");
const char kConfirmDelete[] = QT_TRANSLATE_NOOP(
    "CCategoryView", "There are %1 wallpaper paths in this category. Are you sure you want to delete it?");
const char kCannotDelete[] =
    QT_TRANSLATE_NOOP("CCategoryView", "The category could not be deleted. You need at least one category.");
const char kDropError[] = QT_TRANSLATE_NOOP(
    "CCategoryView", "To drop files in the manager, please drop the files over a category.Drop error");
// The MIME type of a file list; DragEffect accepts it and OnItemDropped looks for it among the
// drop's records.
const char kUriList[] = "text/uri-list";

// Clears the main window's profile commands for its lifetime, so that no profile switch reloads the
// collection under an open prompt or question.
class ProfileMenuPause final {
public:
    // The destructor turns the commands back on however the scope ends, including an early return.
    // Copying is deleted so that only one object re-enables them.
    explicit ProfileMenuPause(CPaneHost& host) : m_host(host) { m_host.SetProfileMenuEnabled(false); }
    ~ProfileMenuPause() { m_host.SetProfileMenuEnabled(true); }
    ProfileMenuPause(const ProfileMenuPause&) = delete;
    ProfileMenuPause& operator=(const ProfileMenuPause&) = delete;

private:
    CPaneHost& m_host;
};

} // namespace

// Items are never edited in place, because names change only through the rename prompt. The drop
// target is parented to the tree, so Qt deletes it with the tree.
CCategoryView::CCategoryView(CPaneHost& host, QWidget* parent)
    : QTreeWidget(parent), m_host(host), m_dropTarget(new CGUIExtOleDropTarget(this)) {
    setObjectName(QStringLiteral("categoryTree"));
    setHeaderHidden(true);
    setAccessibleName(tr("Categories"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Long names scroll sideways instead of being cut short.
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    header()->setStretchLastSection(false);
    setIndentation(14);
    // Every selection change goes through OnSelectionChanged, including those FillTree causes.
    connect(this, &QTreeWidget::itemSelectionChanged, this, &CCategoryView::OnSelectionChanged);
}

// m_dropTarget needs no delete here; its QObject parent owns it.
CCategoryView::~CCategoryView() = default;

void CCategoryView::InitView() {
    setIconSize(QSize(16, 16));
    // The selection stays drawn as selected when the tree loses the focus, so that the category the
    // panes show is always marked.
    QPalette colours = palette();
    // Copies the Active highlight brushes into the Inactive group.
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setBrush(QPalette::Inactive, role, colours.brush(QPalette::Active, role));
    setPalette(colours);

    m_dropTarget->Register(this);
    // The drop target asks this callback for the action at each drag position; DragEffect also
    // moves the highlight as a side effect.
    m_dropTarget->Configure(0, [this](CGUIExtOleDropTarget&, const QMimeData& data, QPoint position) {
        return DragEffect(data, position);
    });
    connect(m_dropTarget, &CGUIExtOleDropTarget::ItemDropped, this,
            [this](CGUIExtOleDropTarget* target) { OnItemDropped(target); });
    // Installed after the drop target's, so it sees the drag events first: it keeps the keys held
    // and clears the highlight when the drag leaves.
    viewport()->installEventFilter(this);
}

// Turns notification off for the rebuild, so clearing the tree and selecting the root post no
// refresh; each caller refreshes the panes itself, or selects an item afterwards, which does.
void CCategoryView::FillTree() {
    m_bSelectionNotify = false;
    std::vector<COVCategory> categories = m_host.Database().Categories();
    // A category with an empty name never gets an item, because GetSelectedCategory treats an
    // empty name as "no category".
    std::erase_if(categories, [](const COVCategory& category) { return category.Name.empty(); });
    // The stable sort keeps the database's order for names equal apart from case, so "Cars" and
    // "cars" stay in the order the collection gave them.
    std::stable_sort(categories.begin(), categories.end(), [](const COVCategory& a, const COVCategory& b) {
        return CompareNoCase(a.Name, b.Name) < 0;
    });

    // Dropped before clear() deletes the items; a selection change during the clear would
    // otherwise make OnSelectionChanged repaint a deleted item.
    m_hDropHiliteItem = nullptr;
    clear();
    auto* root = new QTreeWidgetItem(this, {tr("All Categories")});
    root->setIcon(0, CategoryTreeIcon(CategoryTreeImage::Root));
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    // The root carries 0 under Qt::UserRole; category items carry no such data.
    root->setData(0, Qt::UserRole, 0);
    // Selecting the root makes GetSelectedCategory return an empty name, so the panes see no
    // single category.
    setCurrentItem(root);

    // One icon whose selected mode shows the selected category's picture.
    const qreal ratio = devicePixelRatioF();
    QIcon categoryIcon;
    for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active})
        categoryIcon.addPixmap(CategoryTreeIcon(CategoryTreeImage::Category).pixmap(iconSize(), ratio), mode);
    categoryIcon.addPixmap(CategoryTreeIcon(CategoryTreeImage::SelectedCategory).pixmap(iconSize(), ratio),
                           QIcon::Selected);
    for (const COVCategory& category : categories) {
        auto* item = new QTreeWidgetItem(root, {QString::fromStdString(category.Name)});
        item->setIcon(0, categoryIcon);
    }
    // Notification goes back on only once the tree is complete.
    root->setExpanded(true);
    m_bSelectionNotify = true;
}

QTreeWidgetItem* CCategoryView::RootItem() const {
    // After FillTree the root is top-level item 0; before the first FillTree there is none, and
    // this returns nullptr.
    return topLevelItem(0);
}

// With single selection the front item is the only one; an item without a parent is the root.
QString CCategoryView::GetSelectedCategory() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    if (selected.isEmpty() || !selected.front()->parent())
        return {};
    return selected.front()->text(0);
}

// Compares without regard to case, so "cars" finds the "Cars" item; returns nullptr when there is
// no root.
QTreeWidgetItem* CCategoryView::FindCategoryItem(const QString& name) const {
    QTreeWidgetItem* root = RootItem();
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (EqualsNoCase(root->child(i)->text(0).toStdString(), name.toStdString()))
            return root->child(i);
    }
    return nullptr;
}

void CCategoryView::OnSelectionChanged() {
    // Puts the highlight brushes back on the item under a drag, so it stays marked after the
    // selection has moved.
    SetDropHilite(m_hDropHiliteItem);
    if (m_bSelectionNotify)
        m_host.PostRefreshPanes();
}

// --- The category commands ---

void CCategoryView::ShowMessage(QMessageBox::Icon icon, const QString& text) {
    // A modal box titled with the application's title, with an OK button only.
    QMessageBox box(icon, QString::fromStdString(GetApplicationTitle()), text, QMessageBox::Ok, this);
    box.exec();
}

// Each round builds a new prompt. For example, adding "Cars" when it exists shows the refusal and
// reopens the prompt with "Cars" when offerRefused is set, or with text otherwise.
std::optional<QString> CCategoryView::PromptForName(const QString& title, int bitmap, const QString& text,
                                                    bool offerRefused, const QString& refusedMessage,
                                                    const std::function<bool(const QString&)>& operation) {
    QString offered = text;
    for (;;) {
        CGUIExtStringPromptDialog prompt(title, this);
        prompt.SetSmallIcon(IconFromBitmap(bitmap));
        prompt.SetText(offered);
        if (prompt.exec() != QDialog::Accepted)
            return std::nullopt;
        if (operation(prompt.Text()))
            return prompt.Text();
        ShowMessage(QMessageBox::Information, refusedMessage);
        if (offerRefused)
            offered = prompt.Text();
    }
}

void CCategoryView::OnAddCategory() {
    // The pause lasts the whole command, so it also covers the prompt's refusal messages.
    const ProfileMenuPause pause(m_host);
    COVDatabase& database = m_host.Database();
    const std::optional<QString> name =
        PromptForName(tr("Add New Category"), BitmapId::Add, QString(), true, tr(kCategoryExists),
                      [&](const QString& entered) { return database.AddCategory(entered.toStdString()); });
    // Cancelled: nothing changed, so there is nothing to save.
    if (!name)
        return;
    database.SaveAll();
    // FillTree posts no refresh. Selecting the new item afterwards changes the selection with
    // notification on, and that posts it.
    FillTree();
    if (QTreeWidgetItem* added = FindCategoryItem(*name)) {
        setCurrentItem(added);
        scrollToItem(added);
    }
}

// The root or no selection has an empty name and is ignored.
void CCategoryView::OnDeleteCategory() {
    const QString name = GetSelectedCategory();
    if (name.isEmpty())
        return;
    COVDatabase& database = m_host.Database();
    // The question appears only when the category holds paths; an empty category is deleted at
    // once. The pause covers just the question.
    if (const int paths = database.CountPathsInCategory(name.toStdString()); paths > 0) {
        const ProfileMenuPause pause(m_host);
        QMessageBox ask(QMessageBox::Question, QString::fromStdString(GetApplicationTitle()),
                        tr(kConfirmDelete).arg(paths), QMessageBox::Yes | QMessageBox::No, this);
        // No is the default, so pressing Enter keeps the category.
        ask.setDefaultButton(QMessageBox::No);
        if (ask.exec() != QMessageBox::Yes)
            return;
    }
    // The collection can refuse, for instance when this is the last category.
    if (!database.DeleteCategory(name.toStdString())) {
        ShowMessage(QMessageBox::Critical, tr(kCannotDelete));
        return;
    }
    database.SaveAll();
    // FillTree selects the root silently, so the refresh is posted explicitly.
    FillTree();
    m_host.PostRefreshPanes();
}

void CCategoryView::OnRenameCategory() {
    const QString oldName = GetSelectedCategory();
    if (oldName.isEmpty())
        return;
    // Kept for the whole rename, including the refusal messages inside PromptForName.
    const ProfileMenuPause pause(m_host);
    COVDatabase& database = m_host.Database();
    std::string newName;
    const auto rename = [&](const QString& entered) {
        // Captured as the lambda's side effect; holds the last name entered.
        newName = entered.toStdString();
        // The collection refuses only a name spelt exactly as an existing one. Another category's
        // name in other letter case is refused here too: the two would count as one category
        // wherever names compare without regard to case, and deleting one would take the other's
        // wallpapers along.
        return !database.IsNameOfAnotherCategory(oldName.toStdString(), newName) &&
               database.RenameCategory(oldName.toStdString(), newName);
    };
    // offerRefused is false, so after a refusal the prompt comes back with the old name.
    if (!PromptForName(tr("Rename Category"), BitmapId::Rename, oldName, false, tr(kNewNameExists), rename))
        return;
    database.SaveAll();
    FillTree();
    m_host.PostRefreshPanes();
}

// --- Keys and the context menu ---

void CCategoryView::keyPressEvent(QKeyEvent* event) {
    // Each key runs its command before the key reaches the base class, which still gets it for its
    // own handling.
    switch (event->key()) {
    case Qt::Key_Insert:
        OnAddCategory();
        break;
    case Qt::Key_F2:
        OnRenameCategory();
        break;
    case Qt::Key_Delete:
        OnDeleteCategory();
        break;
    default:
        break;
    }
    QTreeWidget::keyPressEvent(event);
}

void CCategoryView::contextMenuEvent(QContextMenuEvent* event) {
    // Delete and Rename are disabled when the root is selected or nothing is.
    const bool categorySelected = !GetSelectedCategory().isEmpty();
    QMenu menu(tr("Categories"), this);
    QAction* add = menu.addAction(BitmapIcon(BitmapId::Folder), tr("Add\tIns"));
    add->setData(kAddCategory);
    QAction* remove = menu.addAction(BitmapIcon(BitmapId::Delete), tr("Delete\tDel"));
    remove->setData(kDeleteCategory);
    remove->setEnabled(categorySelected);
    QAction* rename = menu.addAction(BitmapIcon(BitmapId::Rename), tr("Rename\tF2"));
    rename->setData(kRenameCategory);
    rename->setEnabled(categorySelected);

    // Opened from the keyboard, the menu appears kKeyboardMenuOffset pixels into the tree from its
    // top-left corner; opened with the mouse, it appears at the cursor.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard
                          ? mapToGlobal(QPoint(kKeyboardMenuOffset, kKeyboardMenuOffset))
                          : event->globalPos();
    event->accept();
    const QAction* chosen = menu.exec(at);
    // A null action means the menu was dismissed; that counts as 0 and falls to default.
    switch (chosen ? chosen->data().toInt() : 0) {
    case kAddCategory:
        OnAddCategory();
        break;
    case kDeleteCategory:
        OnDeleteCategory();
        break;
    case kRenameCategory:
        OnRenameCategory();
        break;
    default:
        break;
    }
}

// --- Drag and drop ---

bool CCategoryView::eventFilter(QObject* watched, QEvent* event) {
    // Only the viewport's events are looked at, and the base class always sees the event as well,
    // so nothing is swallowed here.
    if (watched == viewport()) {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            // These are the only events that carry the keys held during a drag; DragEffect reads
            // them to choose between move and copy.
            m_dragModifiers = static_cast<QDropEvent*>(event)->modifiers();
            break;
        case QEvent::DragLeave:
            SetDropHilite(nullptr);
            break;
        default:
            break;
        }
    }
    return QTreeWidget::eventFilter(watched, event);
}

// Only category items accept a drop; the root and empty space return IgnoreAction and clear the
// highlight. For example, wallpapers dragged over "Cars" with Ctrl held give CopyAction and
// highlight "Cars".
Qt::DropAction CCategoryView::DragEffect(const QMimeData& data, QPoint position) {
    QTreeWidgetItem* item = itemAt(position);
    if (item && item->parent()) {
        const bool wallpapers = data.hasFormat(QLatin1String(CF_WALLPAPERPATHLIST));
        if (wallpapers || data.hasFormat(QLatin1String(kUriList))) {
            SetDropHilite(item);
            if (!wallpapers)
                return Qt::CopyAction; // files are added, never taken from the file manager
            return m_dragModifiers.testFlag(Qt::ControlModifier) ? Qt::CopyAction : Qt::MoveAction;
        }
    }
    SetDropHilite(nullptr);
    return Qt::IgnoreAction;
}

void CCategoryView::SetDropHilite(QTreeWidgetItem* item) {
    // Clearing the role data brings back the default colours, but only on an item other than the
    // new one.
    if (m_hDropHiliteItem && m_hDropHiliteItem != item) {
        m_hDropHiliteItem->setData(0, Qt::BackgroundRole, QVariant());
        m_hDropHiliteItem->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_hDropHiliteItem = item;
    if (item) {
        // The Active brushes make the target look like the selected item, even while the tree is
        // unfocused.
        item->setBackground(0, palette().brush(QPalette::Active, QPalette::Highlight));
        item->setForeground(0, palette().brush(QPalette::Active, QPalette::HighlightedText));
    }
}

// The target is the item the last DragEffect highlighted. If nothing came or nothing is
// highlighted, the highlight is cleared and nothing is done; every branch below clears it too.
void CCategoryView::OnItemDropped(CGUIExtOleDropTarget* target) {
    const ClipboardDataList list = target->TakeDroppedData();
    if (list.empty() || !m_hDropHiliteItem)
        return SetDropHilite(nullptr);
    const QString targetCategory = m_hDropHiliteItem->text(0);
    const TBKEXT_CLIPBOARDDATA& first = list.front();
    // Only the first record is checked for a wallpaper list, decoded from its first size() bytes.
    if (first.format == QLatin1String(CF_WALLPAPERPATHLIST)) {
        // The source is the category the wallpapers were dragged from; it is empty when the root
        // is selected.
        const QString source = GetSelectedCategory();
        COVDatabase& database = m_host.Database();
        DropWallpapers(
            database, DecodeWallpaperPathList(std::string_view(first.data.constData(), first.size())),
            source.toStdString(), targetCategory.toStdString(), target->LastEffect() == Qt::CopyAction);
        database.SortWallpaperPaths();
        database.SaveAll();
        m_host.PostRefreshPanes();
        return SetDropHilite(nullptr);
    }
    // For files, the URI list is searched across all the records, not only the first.
    const auto uriList = std::find_if(list.begin(), list.end(), [](const TBKEXT_CLIPBOARDDATA& record) {
        return record.format == QLatin1String(kUriList);
    });
    if (uriList == list.end()) {
        SetDropHilite(nullptr);
        ShowMessage(QMessageBox::Information, tr(kDropError));
        return;
    }
    // Only local paths are passed on; a list with none adds nothing.
    if (const QStringList paths = LocalPathsOfUriList(uriList->data); !paths.isEmpty())
        m_host.AddDroppedFiles(paths, targetCategory);
    SetDropHilite(nullptr);
}
