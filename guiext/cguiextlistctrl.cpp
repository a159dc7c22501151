/*
 * Sets up tree views as flat report lists and reads their selection back, either as sorted,
 * de-duplicated top-level row numbers or as the texts of one column in those rows.
 */
#include "cguiextlistctrl.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

CGUIExtListCtrl::CGUIExtListCtrl(QWidget* parent) : QTreeWidget(parent) {
    SetUpReportStyle(*this);
}

void CGUIExtListCtrl::SetUpReportStyle(QTreeView& view) {
    view.setRootIsDecorated(false);
    view.setUniformRowHeights(true);
    view.setAllColumnsShowFocus(true);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
}

std::vector<int> CGUIExtListCtrl::GetSelectedIndexes(const QAbstractItemView& view) {
    std::vector<int> rows;
    if (!view.selectionModel())
        return rows;
    for (const QModelIndex& index : view.selectionModel()->selectedIndexes()) {
        if (!index.parent().isValid())
            rows.push_back(index.row());
    }
    std::sort(rows.begin(), rows.end());
    // selectedIndexes lists every selected cell, so a row selected across three columns appears
    // three times until sorted and made unique; child items are skipped above.
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

QStringList CGUIExtListCtrl::GetSelectedTexts(const QAbstractItemView& view, int column) {
    QStringList texts;
    for (int row : GetSelectedIndexes(view))
        texts.append(view.model()->index(row, column).data(Qt::DisplayRole).toString());
    return texts;
}
