#pragma once

#include <QMessageBox>
#include <QTreeWidget>

#include <functional>
#include <optional>

class CGUIExtOleDropTarget;
class CPaneHost;
class QMimeData;

// The category tree on the left of the main window: "All Categories" (the root category) with
// every category under it, sorted by name. The selected item is the category every pane works on.
// It adds, renames and deletes categories, and takes drops: wallpapers dragged out of the wallpaper
// list (moved, or copied with Ctrl) and files or folders from the file manager.
class CCategoryView final : public QTreeWidget {
    Q_OBJECT

public:
    explicit CCategoryView(CPaneHost& host, QWidget* parent = nullptr);
    ~CCategoryView() override;

    // One-time set-up before the first FillTree: pictures, and the drop target.
    void InitView();
    // Rebuilds the tree from the collection and selects the root.
    void FillTree();
    // The selected category's name; empty for the root or no selection.
    QString GetSelectedCategory() const;

    // The category commands: a name prompt, a question, or a message when the collection refuses.
    void OnAddCategory();
    void OnDeleteCategory();
    void OnRenameCategory();

    // The item highlighted as the target of the drag now over the tree; nullptr outside a drag.
    QTreeWidgetItem* DropHiliteItem() const { return m_hDropHiliteItem; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTreeWidgetItem* RootItem() const;
    QTreeWidgetItem* FindCategoryItem(const QString& name) const;
    void OnSelectionChanged();
    Qt::DropAction DragEffect(const QMimeData& data, QPoint position);
    void OnItemDropped(CGUIExtOleDropTarget* target);
    void SetDropHilite(QTreeWidgetItem* item);
    // Asks for a category name under title, starting with text, until operation takes the name
    // entered (which is returned) or the user cancels (nothing). After a refusal the prompt comes
    // back with the refused name when offerRefused is set, else with text.
    std::optional<QString> PromptForName(const QString& title, int bitmap, const QString& text,
                                         bool offerRefused, const QString& refusedMessage,
                                         const std::function<bool(const QString&)>& operation);
    void ShowMessage(QMessageBox::Icon icon, const QString& text);

    CPaneHost& m_host;
    CGUIExtOleDropTarget* m_dropTarget;
    QTreeWidgetItem* m_hDropHiliteItem = nullptr;
    // The keys held with the drag, as its last event gave them.
    Qt::KeyboardModifiers m_dragModifiers;
    bool m_bSelectionNotify = true;
};
