#pragma once

#include <QStringList>
#include <QTreeWidget>

#include <vector>

class QAbstractItemView;
class QTreeView;

// A report-style list: rows of columns, no tree lines, several rows selectable, keyboard navigable.
class CGUIExtListCtrl final : public QTreeWidget {
    Q_OBJECT

public:
    explicit CGUIExtListCtrl(QWidget* parent = nullptr);

    // Gives view the report list's look and selection: no tree lines, rows of one height, the whole
    // row selected, several rows selectable. For lists that show a model of their own.
    static void SetUpReportStyle(QTreeView& view);

    // The rows of view that are selected, in list order; usable on any list.
    static std::vector<int> GetSelectedIndexes(const QAbstractItemView& view);
    // The texts in column of the selected rows, in list order.
    static QStringList GetSelectedTexts(const QAbstractItemView& view, int column = 0);
};
