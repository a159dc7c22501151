/*
 * Shows the folder and file entries of one category in a single-column tree view and runs the
 * commands that change them. Each command is a QAction kept in m_commands under its id. The
 * context menu, the keys and PostCommand reach the On handlers through RunCommand or call them
 * directly. Every change goes to the host's database, which is sorted and saved, and then
 * LoadItems rebuilds the model from it, so the model never holds edits of its own. A drag out
 * carries the selected records as encoded text, and local files dropped in are handed to the host.
 */
#include "cwallpaperlistctrl.h"

#include "cguiextlistctrl.h"
#include "clipboarddata.h"
#include "clipboardimages.h"
#include "covdatabase.h"
#include "cpanehost.h"
#include "cwallpaperlistmodel.h"
#include "resourceicon.h"
#include "resourceids.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "wallpaperpathlist.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QUrl>

#include <cstring>

namespace {

const char kSetWallpaperFailedText[] =
    QT_TRANSLATE_NOOP("CWallpaperListCtrl",
                      "The selected wallpaper could not be set.The image selected is probably not valid.");
const char kSetWallpaperFailedCaption[] = QT_TRANSLATE_NOOP("CWallpaperListCtrl", "Wallpaper not found");
// A file dialog name filter: entries are separated by ";;", each a label with its patterns in
// parentheses, and the first entry offers all five extensions at once.
const char kImageFilter[] = QT_TRANSLATE_NOOP(
    "CWallpaperListCtrl", "All Supported Files (*.bmp *.jpg *.jpeg *.gif *.png);;Bitmap (*.bmp);;"
                          "JPEG (*.jpg *.jpeg);;GIF (*.gif);;PNG (*.png)");

// The local paths of the file: URLs a file manager dropped, in drop order; other URLs are ignored.
QStringList DroppedLocalPaths(const QMimeData* data) {
    // Null data or data without URLs gives an empty list, which the drag handlers treat as a
    // refusal.
    QStringList paths;
    if (!data || !data->hasUrls())
        return paths;
    for (const QUrl& url : data->urls()) {
        // A file URL whose local path comes out empty adds nothing.
        if (url.isLocalFile() && !url.toLocalFile().isEmpty())
            paths << url.toLocalFile();
    }
    return paths;
}

// The folder part of path: the text before its last slash ("/" for a file at the top).
QString FolderOf(const QString& path) {
    // For "/home/a.png" the slash is at 5, giving "/home". For "/a.png" it is at 0, and for
    // "a.png" it is -1, and both give "/".
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

CWallpaperListCtrl::CWallpaperListCtrl(CPaneHost& host, QWidget* parent)
    : QTreeView(parent), m_host(host), m_model(new CWallpaperListModel(this)) {
    CGUIExtListCtrl::SetUpReportStyle(*this);
    setModel(m_model);
    // One column, always as wide as the list, under a header that does not sort.
    header()->setStretchLastSection(true);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    setIconSize(QSize(16, 16));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Eliding in the middle keeps both the start of a long path and its file name visible.
    setTextElideMode(Qt::ElideMiddle);
    // Drags out are built by startDrag and drops in are judged by the drag event overrides, so the
    // view's default item moving is never used.
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    setAccessibleName(tr("File / Folder"));

    // The order of registration does not matter: the menu order is set in contextMenuEvent. The
    // "\tDel" and "\tCtrl+A" parts only show the key in the menu; keyPressEvent handles the keys
    // themselves.
    AddCommand(WallpaperListCommand::AddFolder, tr("Add Folder"));
    Command(WallpaperListCommand::AddFolder)->setIcon(BitmapIcon(BitmapId::Folder));
    AddCommand(WallpaperListCommand::AddImages, tr("Add Images"));
    Command(WallpaperListCommand::AddImages)->setIcon(BitmapIcon(BitmapId::File));
    AddCommand(WallpaperListCommand::AddClipboardImage, tr("Add Image From Clipboard"));
    AddCommand(WallpaperListCommand::DeleteSelected, tr("Delete Selected Wallpapers\tDel"));
    AddCommand(WallpaperListCommand::SelectAll, tr("Select All\tCtrl+A"));
    AddCommand(WallpaperListCommand::SetAsWallpaper, tr("Set As Wallpaper"));
}

CWallpaperListCtrl::~CWallpaperListCtrl() = default;

// The action is parented to the list, so it lives as long as the list. Registering an id again
// replaces the map entry.
void CWallpaperListCtrl::AddCommand(int id, const QString& text) {
    auto* action = new QAction(text, this);
    action->setData(id);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_commands[id] = action;
}

// Returns null for an id that was never registered. UpdateCommandStates and contextMenuEvent
// dereference the result, so they rely on the constructor registering those ids.
QAction* CWallpaperListCtrl::Command(int id) const {
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}

// The model receives the database's whole path list and keeps only this category's entries, so an
// empty category gives an empty list.
void CWallpaperListCtrl::LoadItems() {
    m_model->Load(m_host.Database().WallpaperPaths(), m_strCategory.toStdString());
}

int CWallpaperListCtrl::Count() const {
    return m_model->rowCount();
}

QStringList CWallpaperListCtrl::GetSelectedTexts() const {
    return CGUIExtListCtrl::GetSelectedTexts(*this);
}

// The records come from the model's copy, so their category is the one last loaded, even after
// SetCategory has been called again.
std::vector<COVWallpaperPath> CWallpaperListCtrl::GetSelectedRecords() const {
    std::vector<COVWallpaperPath> records;
    for (int row : CGUIExtListCtrl::GetSelectedIndexes(*this))
        records.push_back(m_model->Record(row));
    return records;
}

// Add Folder and Add Images are never disabled here; their handlers return early when there is no
// category. Set As Wallpaper needs exactly one selected row that is not a folder, so two selected
// files leave it greyed.
void CWallpaperListCtrl::UpdateCommandStates() {
    const std::vector<int> selected = CGUIExtListCtrl::GetSelectedIndexes(*this);
    Command(WallpaperListCommand::AddClipboardImage)->setEnabled(IsClipboardImageAvailable());
    Command(WallpaperListCommand::DeleteSelected)->setEnabled(!selected.empty());
    Command(WallpaperListCommand::SelectAll)->setEnabled(Count() > 0);
    Command(WallpaperListCommand::SetAsWallpaper)
        ->setEnabled(selected.size() == 1 && m_model->Type(selected.front()) != WPT_Folder);
}

// An id that is not one of the six registered commands is ignored.
void CWallpaperListCtrl::RunCommand(int id) {
    switch (id) {
    case WallpaperListCommand::AddFolder:
        return OnAddFolder();
    case WallpaperListCommand::AddImages:
        return OnAddImages();
    case WallpaperListCommand::AddClipboardImage:
        return OnAddClipboardImage();
    case WallpaperListCommand::DeleteSelected:
        return OnDeleteSelected();
    case WallpaperListCommand::SelectAll:
        return OnSelectAll();
    case WallpaperListCommand::SetAsWallpaper:
        return OnSetAsWallpaper();
    default:
        return;
    }
}

// Because the list is the context object, a queued call is dropped if the list is destroyed before
// the event loop reaches it.
void CWallpaperListCtrl::PostCommand(int id) {
    QMetaObject::invokeMethod(
        this, [this, id] { RunCommand(id); }, Qt::QueuedConnection);
}

std::unique_ptr<QMimeData> CWallpaperListCtrl::CreateDragData() const {
    const std::string text = EncodeWallpaperPathList(GetSelectedRecords());
    // The text of no record at all is the ending NUL byte alone.
    if (text.size() <= 1)
        return nullptr;
    auto data = std::make_unique<QMimeData>();
    // The length is given explicitly so that the ending NUL and any bytes after an inner NUL are
    // kept.
    data->setData(kWallpaperPathListMimeType, QByteArray(text.data(), static_cast<qsizetype>(text.size())));
    return data;
}

// The model holds a copy, so the reload is what shows the new entries, and it also clears the
// selection.
void CWallpaperListCtrl::AddPaths(int32_t type, const QStringList& paths) {
    COVDatabase& database = m_host.Database();
    for (const QString& path : paths)
        database.AddWallpaperPath(type, m_strCategory.toStdString(), path.toStdString());
    database.SortWallpaperPaths();
    database.SaveAll();
    LoadItems();
}

void CWallpaperListCtrl::OnAddFolder() {
    // With no category there is nothing to file the entry under.
    if (m_strCategory.isEmpty())
        return;
    QFileDialog dialog(this, tr("Add Folder"),
                       QString::fromStdString(ReadAddWallpapersFolder(m_host.Settings())));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString folder = dialog.selectedFiles().front();
    // The chosen folder itself becomes the next starting folder.
    Write(m_host.Settings(), kAddWallpapersLastPath, folder.toStdString());
    AddPaths(WPT_Folder, {folder});
}

void CWallpaperListCtrl::OnAddImages() {
    if (m_strCategory.isEmpty())
        return;
    QFileDialog dialog(this, tr("Select Wallpaper Files"),
                       QString::fromStdString(ReadAddWallpapersFolder(m_host.Settings())), tr(kImageFilter));
    dialog.setFileMode(QFileDialog::ExistingFiles);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QStringList files = dialog.selectedFiles();
    // The folder of the last selected file is remembered, found by FolderOf.
    Write(m_host.Settings(), kAddWallpapersLastPath, FolderOf(files.back()).toStdString());
    AddPaths(WPT_File, files);
}

void CWallpaperListCtrl::OnAddClipboardImage() {
    if (m_strCategory.isEmpty())
        return;
    const std::string folder = ClipboardImagesFolder(ReadClipboardImagesFolder(m_host.Settings()));
    // An error of 0 means the folder is ready. The next path is worked out even when preparation
    // failed, but it is used only after success.
    int error = PrepareClipboardImagesFolder(folder);
    const QString path = QString::fromStdString(NextClipboardImagePath(folder));
    if (error == 0 && SaveClipboardImage(path, error)) {
        AddPaths(WPT_File, {path});
        return;
    }
    // The folder is blamed only for a picture that could have been saved elsewhere.
    if (error == 0 || !IsClipboardImageAvailable()) {
        QMessageBox::critical(this, tr(kClipboardImageErrorCaption), tr(kClipboardImageErrorText));
        return;
    }
    QMessageBox::critical(
        this, tr(kClipboardImageErrorCaption),
        tr(kClipboardImageFolderErrorText)
            .arg(QString::fromStdString(folder), QString::fromLocal8Bit(std::strerror(error))));
}

void CWallpaperListCtrl::OnDeleteSelected() {
    // The rows are read before the reload, which clears the selection.
    const std::vector<int> rows = CGUIExtListCtrl::GetSelectedIndexes(*this);
    if (rows.empty())
        return;
    // The first selected row itself, not a search by its text, which could find an earlier path
    // that differs only in letter case.
    const int position = rows.front();
    std::vector<std::string> texts;
    for (const QString& text : GetSelectedTexts())
        texts.push_back(text.toStdString());
    COVDatabase& database = m_host.Database();
    // Entries are removed by their path texts within this category.
    database.RemoveWallpaperPaths(m_strCategory.toStdString(), texts);
    database.SaveAll();
    LoadItems();
    // The same position now holds the entry that followed the deleted ones. With 5 rows and rows 2
    // and 3 deleted, former row 4 is now row 2 and is selected. If the tail was deleted and the
    // position is past the end, nothing is selected.
    if (position < Count()) {
        const QModelIndex index = m_model->index(position, 0);
        selectionModel()->setCurrentIndex(index,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    }
}

void CWallpaperListCtrl::OnSelectAll() {
    selectAll();
}

void CWallpaperListCtrl::OnSetAsWallpaper() {
    // Only the first selected path is used, and it is looked up again in the database; a path no
    // longer there does nothing.
    const QStringList texts = GetSelectedTexts();
    if (texts.isEmpty())
        return;
    const COVWallpaperPath* record =
        m_host.Database().FindWallpaperPath(m_strCategory.toStdString(), texts.front().toStdString());
    if (!record)
        return;
    // The wait cursor is restored only inside the callback, so the callback must run once for
    // every SetWallpaper call.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The change runs on the main window's worker; the list may be gone when it ends.
    m_host.SetWallpaper(*record, [list = QPointer<CWallpaperListCtrl>(this)](bool shown) {
        QApplication::restoreOverrideCursor();
        if (!shown)
            QMessageBox::critical(list, tr(kSetWallpaperFailedCaption), tr(kSetWallpaperFailedText));
    });
}

void CWallpaperListCtrl::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete && event->modifiers() == Qt::NoModifier)
        OnDeleteSelected();
    else if (event->matches(QKeySequence::SelectAll))
        OnSelectAll();
    // The event is passed on in every case, so the view's own key handling, such as moving the
    // current row, still runs.
    QTreeView::keyPressEvent(event);
}

void CWallpaperListCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // The states are refreshed at every opening, because the selection and the clipboard may have
    // changed since the last one.
    UpdateCommandStates();
    QMenu menu(tr("Wallpaper List"), this);
    menu.addAction(Command(WallpaperListCommand::AddFolder));
    menu.addAction(Command(WallpaperListCommand::AddImages));
    menu.addAction(Command(WallpaperListCommand::AddClipboardImage));
    menu.addSeparator();
    menu.addAction(Command(WallpaperListCommand::DeleteSelected));
    menu.addAction(Command(WallpaperListCommand::SelectAll));
    menu.addSeparator();
    menu.addAction(Command(WallpaperListCommand::SetAsWallpaper));
    // From the keyboard the menu opens near the list's top-left corner.
    const QPoint at =
        event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : mapToGlobal(QPoint(8, 8));
    // The menu blocks until it closes; the actions outlive it because the list owns them.
    menu.exec(at);
}

// The supported actions passed in are ignored: move and copy are always offered, with move as the
// default.
void CWallpaperListCtrl::startDrag(Qt::DropActions) {
    std::unique_ptr<QMimeData> data = CreateDragData();
    if (!data)
        return;
    // The drop target does all the work, the removal from this category on a move included.
    auto* drag = new QDrag(this);
    // QDrag takes ownership of the mime data, hence the release.
    drag->setMimeData(data.release());
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void CWallpaperListCtrl::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags that bring at least one local file are accepted. A drag of this list's own
    // records carries only the record type, so dropping it back here is refused.
    if (DroppedLocalPaths(event->mimeData()).isEmpty())
        return event->ignore();
    // Always a copy: a file manager told of a move would delete the files it handed over.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CWallpaperListCtrl::dragMoveEvent(QDragMoveEvent* event) {
    // The drag must be accepted on every move as well as on entering, or the drop would be refused
    // over the list.
    if (DroppedLocalPaths(event->mimeData()).isEmpty())
        return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CWallpaperListCtrl::dropEvent(QDropEvent* event) {
    const QStringList paths = DroppedLocalPaths(event->mimeData());
    if (paths.isEmpty())
        return event->ignore();
    event->setDropAction(Qt::CopyAction);
    event->accept();
    // The main window adds them, saves, and asks for the reload that shows them.
    m_host.AddDroppedFiles(paths, m_host.GetSelectedCategory());
}

void CWallpaperListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
    // The base class draws the row first. The line then runs along the row's bottom edge, and save
    // and restore keep the pen change from reaching later rows.
    QTreeView::drawRow(painter, option, index);
    // Grid lines between the rows.
    painter->save();
    painter->setPen(palette().color(QPalette::Midlight));
    painter->drawLine(option.rect.bottomLeft(), option.rect.bottomRight());
    painter->restore();
}
