#pragma once

#include "cguiextdialogbackground.h"

#include <QWidget>

// A page of a settings dialog: the dialog shows one page at a time, loads every page when it opens
// and saves every page at OK. Escape pressed inside a page reaches the dialog and cancels it whole.
class CPrefPageBaseDialog : public QWidget {
    Q_OBJECT

public:
    explicit CPrefPageBaseDialog(QWidget* parent = nullptr);

    // Whether the page may be left, or the dialog closed with OK.
    virtual bool ValidatePage() = 0;
    // Fills the controls from the settings.
    virtual bool LoadPage() = 0;
    // Writes the controls' state to the settings.
    virtual bool SavePage() = 0;

private:
    CGUIExtDialogBackground m_background;
};
