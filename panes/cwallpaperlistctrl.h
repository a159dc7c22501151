#pragma once

#include "covwallpaperpath.h"
#include "tbkext_clipboarddata.h"

#include <QString>
#include <QStringList>
#include <QTreeView>

#include <map>
#include <memory>
#include <vector>

class CPaneHost;
class CWallpaperListModel;
class QAction;
class QMimeData;

// The commands of the wallpaper list's menus ("Wallpaper List" and the pane's "Add Wallpapers").
namespace WallpaperListCommand {
inline constexpr int DeleteSelected = 32790;
inline constexpr int AddFolder = 32791;
inline constexpr int AddImages = 32792;
inline constexpr int AddClipboardImage = 32793;
inline constexpr int SetAsWallpaper = 32794;
inline constexpr int SelectAll = 32802;
// "Add Image From Clipboard" of the pane's button menu; it runs AddClipboardImage of the list.
inline constexpr int AddClipboardImageFromButton = 32806;
} // namespace WallpaperListCommand

// The MIME type of dragged wallpaper path records (EncodeWallpaperPathList).
inline constexpr const auto& kWallpaperPathListMimeType = CF_WALLPAPERPATHLIST;

// The list of the wallpaper pane: the folder and file entries of one category, several selectable,
// with the commands that add, delete and select them and put one on the desktop. Every command acts on
// the category the list was last loaded with, never on the tree's live selection. Selected entries
// can be dragged onto a category of the tree; files and folders dropped from a file manager are added
// to the tree's selected category by the main window.
class CWallpaperListCtrl final : public QTreeView {
    Q_OBJECT

public:
    explicit CWallpaperListCtrl(CPaneHost& host, QWidget* parent = nullptr);
    ~CWallpaperListCtrl() override;

    // The category the list shows and its commands act on; empty for none.
    void SetCategory(const QString& category) { m_strCategory = category; }
    const QString& Category() const { return m_strCategory; }

    // Reloads the rows from the collection: the category's folders, then its files, in the
    // collection's order. The selection is cleared.
    void LoadItems();
    int Count() const;

    // The paths of the selected rows, in list order.
    QStringList GetSelectedTexts() const;
    // The selected entries (type, the list's category, path), in list order.
    std::vector<COVWallpaperPath> GetSelectedRecords() const;

    // The command's menu entry, its enabled state as of the last UpdateCommandStates.
    QAction* Command(int id) const;
    // Enables and greys the commands by the list's state and the clipboard's content.
    void UpdateCommandStates();
    // Runs the command now; PostCommand runs it once control is back in the event loop.
    void RunCommand(int id);
    void PostCommand(int id);

    // What a drag of the selected rows carries: the records as WallpaperPathList text under
    // kWallpaperPathListMimeType; none when no selected record can be carried.
    std::unique_ptr<QMimeData> CreateDragData() const;

    void OnAddFolder();
    void OnAddImages();
    void OnAddClipboardImage();
    void OnDeleteSelected();
    void OnSelectAll();
    void OnSetAsWallpaper();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;

private:
    void AddCommand(int id, const QString& text);
    // Adds a file or folder entry, sorts, saves and reloads; a duplicate is refused silently.
    void AddPaths(int32_t type, const QStringList& paths);

    CPaneHost& m_host;
    CWallpaperListModel* m_model;
    QString m_strCategory;
    std::map<int, QAction*> m_commands;
};
