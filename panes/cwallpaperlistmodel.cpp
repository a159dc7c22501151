/*
 * Holds a flat copy of one category's folder and file entries for the wallpaper list view. Load
 * resets the model and refills the rows from the full path list. Record and Type index those rows
 * directly, and data turns a row into its path text and one of two icons built once in the
 * constructor.
 */
#include "cwallpaperlistmodel.h"

#include "resourceicon.h"
#include "resourceids.h"

CWallpaperListModel::CWallpaperListModel(QObject* parent)
    : QAbstractListModel(parent), m_folderIcon(BitmapIcon(BitmapId::Folder)),
      m_fileIcon(BitmapIcon(BitmapId::File)) {}

void CWallpaperListModel::Load(const std::vector<COVWallpaperPath>& paths, const std::string& category) {
    beginResetModel();
    m_category = category;
    m_rows.clear();
    if (!category.empty()) {
        for (const COVWallpaperPath& path : paths) {
            // The category must match exactly, and entries of any type other than folder or file
            // are left out.
            if (path.Category == category && (path.Type == WPT_Folder || path.Type == WPT_File))
                m_rows.push_back({path.Type, path.Path});
        }
    }
    endResetModel();
}

COVWallpaperPath CWallpaperListModel::Record(int row) const {
    // The row must lie in 0 to rowCount()-1; the index is not checked.
    const Row& entry = m_rows[static_cast<size_t>(row)];
    return {entry.type, m_category, entry.path};
}

int CWallpaperListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant CWallpaperListModel::data(const QModelIndex& index, int role) const {
    // Invalid indexes, other columns and rows past the end yield an empty value.
    if (!index.isValid() || index.column() != 0 || index.row() >= rowCount())
        return {};
    const Row& entry = m_rows[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(entry.path);
    case Qt::DecorationRole:
        return entry.type == WPT_Folder ? m_folderIcon : m_fileIcon;
    default:
        return {};
    }
}

QVariant CWallpaperListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("File / Folder");
    return {};
}

Qt::ItemFlags CWallpaperListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Rows are not editable and accept no drops onto themselves; the view handles drops.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}
