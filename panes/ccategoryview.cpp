#include "ccategoryview.h"

#include "covdatabase.h"

CCategoryView::CCategoryView(const COVDatabase& database, QWidget* parent)
    : QTreeWidget(parent), m_database(database) {
    setHeaderHidden(true);
    setAccessibleName(tr("Categories"));
}

void CCategoryView::FillTree() {
    clear();
    auto* root = new QTreeWidgetItem(this, {tr("All Categories")});
    for (const COVCategory& category : m_database.Categories()) {
        if (!category.Name.empty())
            new QTreeWidgetItem(root, {QString::fromStdString(category.Name)});
    }
    expandAll();
    setCurrentItem(root);
}
