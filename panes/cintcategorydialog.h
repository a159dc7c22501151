#pragma once

#include "cguiextdialogbackground.h"

#include <QWidget>

class CGUIExtButton;
class CGUIExtMsgWnd;
class CGUIExtToolTipCtrl;
class CPaneHost;
class CategoryPreview;
class ColourPickerButton;
class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
struct COVCategory;

// Pane 3 of the main window: the display settings of the selected category (resize position and
// quality, background colour, the period of the year its wallpapers are shown). A named category
// may leave each setting to All Categories ("Default"); All Categories itself has no Default entries
// and no period. Every change is written into the category record and saved at once.
class CIntCategoryDialog final : public QWidget {
    Q_OBJECT

public:
    explicit CIntCategoryDialog(CPaneHost& host, QWidget* parent = nullptr);
    ~CIntCategoryDialog() override;

    // Shows the selected category's settings; called at creation and on every refresh of the panes.
    void LoadSettings();
    // Enables, shows and hides the controls by the present selections and category.
    void UpdateControlStates();

private:
    void BuildControls();
    // The selected category's record, or null when it was removed meanwhile.
    COVCategory* CurrentRecord();
    // Saves the collection (a failure reaches the main window's save-error dialog) and composes the
    // preview again.
    void SaveChanges();
    void UpdatePreview();

    void OnResizePositionChanged();
    void OnResizeQualityChanged();
    void OnBackgroundColourChanged();
    void OnColourChosen(const QColor& colour);
    void OnTimeFrameChanged();
    void OnPeriodDateChanged(QDateTimeEdit* picker);
    void OnApply();

    CPaneHost& m_host;
    CGUIExtDialogBackground m_background;
    QGroupBox* m_positionGroup = nullptr;
    QComboBox* m_position = nullptr;
    QGroupBox* m_qualityGroup = nullptr;
    QComboBox* m_quality = nullptr;
    QGroupBox* m_colourGroup = nullptr;
    QComboBox* m_colourMode = nullptr;
    ColourPickerButton* m_colourButton = nullptr;
    QGroupBox* m_timeFrameGroup = nullptr;
    QComboBox* m_timeFrame = nullptr;
    QLabel* m_fromLabel = nullptr;
    QDateTimeEdit* m_from = nullptr;
    QLabel* m_toLabel = nullptr;
    QDateTimeEdit* m_to = nullptr;
    CGUIExtButton* m_apply = nullptr;
    CGUIExtButton* m_help = nullptr;
    CGUIExtMsgWnd* m_message = nullptr;
    CategoryPreview* m_preview = nullptr;
    CGUIExtToolTipCtrl* m_toolTips = nullptr;
};
