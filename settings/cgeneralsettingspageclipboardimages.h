#pragma once

#include "cprefpagebasedialog.h"

class CGUIExtButton;
class CGUIExtToolTipCtrl;
class QLineEdit;
class SettingsBackend;

// "Clipboard Images": the folder in which images pasted from the clipboard are created.
class CGeneralSettingsPageClipboardImages final : public CPrefPageBaseDialog {
    Q_OBJECT

public:
    explicit CGeneralSettingsPageClipboardImages(SettingsBackend& settings, QWidget* parent = nullptr);

    bool ValidatePage() override { return true; }
    bool LoadPage() override;
    bool SavePage() override;

private:
    // Lets the user pick another folder, starting at the one shown.
    void OnBrowse();
    // Shows the folder in the desktop's file manager.
    void OnExplore();

    SettingsBackend& m_settings;
    QLineEdit* m_folder;
    CGUIExtButton* m_browse;
    CGUIExtButton* m_explore;
    CGUIExtToolTipCtrl* m_toolTips;
};
