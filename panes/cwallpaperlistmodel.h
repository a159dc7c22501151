#pragma once

#include "covwallpaperpath.h"

#include <QAbstractListModel>
#include <QIcon>

#include <string>
#include <vector>

// The rows of the wallpaper list: the folder and file entries of one category in the collection's
// order, each shown as its full path with a folder or file picture. It holds a copy of the entries,
// so that a long list costs one pass at load and only the visible rows are ever turned into text.
class CWallpaperListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit CWallpaperListModel(QObject* parent = nullptr);

    // Replaces the rows with the entries of paths whose category is exactly category and whose type
    // is folder or file, in their order. An empty category gives no rows.
    void Load(const std::vector<COVWallpaperPath>& paths, const std::string& category);

    // The entry of row (its category is the loaded one).
    COVWallpaperPath Record(int row) const;
    int32_t Type(int row) const { return m_rows[static_cast<size_t>(row)].type; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Row {
        int32_t type;
        std::string path;
    };

    std::string m_category;
    std::vector<Row> m_rows;
    QIcon m_folderIcon;
    QIcon m_fileIcon;
};
