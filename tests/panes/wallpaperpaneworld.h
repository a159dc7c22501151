#pragma once

// What the wallpaper pane's tests share: a real collection in a temporary home with the category
// "Nature" selected, in-memory settings, the recording host, and small helpers over the list.

#include "cintwallpaperdialog.h"
#include "covdatabase.h"
#include "cwallpaperlistctrl.h"
#include "memorysettingsbackend.h"
#include "recordingpanehost.h"
#include "tempdir.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QItemSelectionModel>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>

struct WallpaperPaneWorld {
    WallpaperPaneWorld() { host.selectedCategory = "Nature"; }

    // A path in the temporary home.
    QString Path(const std::string& name) const {
        return QString::fromStdString((home.home() / name).string());
    }

    // A real picture file of width x height in one colour at Path(name); its format by extension.
    QString WritePicture(const std::string& name, int width, int height, QColor colour = Qt::darkCyan) const {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = Path(name);
        image.save(path);
        return path;
    }

    void Add(int32_t type, const QString& path, const std::string& category = "Nature") {
        database.AddWallpaperPath(type, category, path.toStdString());
        database.SortWallpaperPaths();
        database.SaveAll();
    }

    // The pane on the collection, shown at a size that fits everything.
    std::unique_ptr<CIntWallpaperDialog> MakePane() {
        auto pane = std::make_unique<CIntWallpaperDialog>(host);
        pane->resize(520, 420);
        pane->show();
        return pane;
    }

    // The wallpaper paths the profile's data file now holds, read back by a second database.
    std::vector<COVWallpaperPath> SavedPaths() const { return host.SavedPaths(); }

    RecordingPaneHost host{{"Nature"}};
    IsolatedHome& home = host.home;
    COVDatabase& database = host.database;
    MemorySettingsBackend& settings = host.settings;
};

// Every row's text, top to bottom.
inline QStringList Texts(const CWallpaperListCtrl& list) {
    QStringList texts;
    for (int row = 0; row < list.model()->rowCount(); ++row)
        texts << list.model()->index(row, 0).data().toString();
    return texts;
}

// Selects exactly rows, the first of them current.
inline void SelectRows(CWallpaperListCtrl& list, std::initializer_list<int> rows) {
    list.clearSelection();
    bool first = true;
    for (int row : rows) {
        const QModelIndex index = list.model()->index(row, 0);
        list.selectionModel()->setCurrentIndex(
            index, first ? QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows
                         : QItemSelectionModel::Select | QItemSelectionModel::Rows);
        first = false;
    }
}
