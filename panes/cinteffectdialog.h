#pragma once

#include "cguiextdialogbackground.h"

#include <QWidget>

#include <string>

class CGUIExtButton;
class CGUIExtMsgWnd;
class CGUIExtToolTipCtrl;
class CPaneHost;
class CategoryPreview;
class QComboBox;
class QLabel;
class QMenu;
class QSpinBox;
class QTableWidget;

// Pane 4 of the main window: the effects of the selected category, each with its chance in percent,
// in the order they are tried, and how they combine with those of All Categories. The pane keeps no
// copy of the list: every command changes the database, saves at once and reloads the list.
class CIntEffectDialog final : public QWidget {
    Q_OBJECT

public:
    explicit CIntEffectDialog(CPaneHost& host, QWidget* parent = nullptr);
    ~CIntEffectDialog() override;

    // Lists the selected category's effects, keeping the selected row by its number.
    void LoadEffects();
    // Enables and shows the buttons, the probability box and the blend list by the selection and
    // category, and sets the column widths.
    void UpdateEffectButtons();
    // Spells out the order in which the category's effects and All Categories' are applied.
    void ShowEffectOrder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    std::string Category() const;
    // The selected row, or -1.
    int SelectedRow() const;
    void SelectRow(int row);
    // The probability column is 100 pixels wide, the effect column takes the rest.
    void SetColumnWidths();
    // Saves the collection; a failure reaches the main window's save-error dialog.
    void SaveChanges();

    void OnItemChanged();
    void OnAdd();
    void OnEffectChosen(const QString& name);
    void OnDelete();
    void OnMove(int step);
    void OnBlendModeChanged();
    void OnProbabilityChanged(const QString& text);
    void OnApply();

    CPaneHost& m_host;
    CGUIExtDialogBackground m_background;
    QTableWidget* m_list = nullptr;
    CGUIExtButton* m_add = nullptr;
    CGUIExtButton* m_delete = nullptr;
    CGUIExtButton* m_moveUp = nullptr;
    CGUIExtButton* m_moveDown = nullptr;
    QMenu* m_effectMenu = nullptr;
    QComboBox* m_blendMode = nullptr;
    QLabel* m_probabilityLabel = nullptr;
    QSpinBox* m_probability = nullptr;
    CGUIExtButton* m_apply = nullptr;
    CGUIExtButton* m_help = nullptr;
    CGUIExtMsgWnd* m_message = nullptr;
    CategoryPreview* m_preview = nullptr;
    CGUIExtToolTipCtrl* m_toolTips = nullptr;
};
