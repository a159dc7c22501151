#pragma once

#include <QStringList>
#include <QTreeWidget>

#include <vector>

class QAbstractItemView;

// A report-style list: rows of columns, no tree lines, several rows selectable, keyboard navigable.
class CGUIExtListCtrl final : public QTreeWidget {
    Q_OBJECT

public:
    explicit CGUIExtListCtrl(QWidget* parent = nullptr);

    // The rows of view that are selected, in list order; usable on any list.
    static std::vector<int> GetSelectedIndexes(const QAbstractItemView& view);
    // The texts in column of the selected rows, in list order.
    static QStringList GetSelectedTexts(const QAbstractItemView& view, int column = 0);
};
