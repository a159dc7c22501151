#pragma once

#include <QTreeWidget>

class COVDatabase;

// The category tree on the left of the main window: "All Categories" with every category under it.
class CCategoryView final : public QTreeWidget {
    Q_OBJECT

public:
    explicit CCategoryView(const COVDatabase& database, QWidget* parent = nullptr);

    // Rebuilds the tree from the database's categories.
    void FillTree();

private:
    const COVDatabase& m_database;
};
