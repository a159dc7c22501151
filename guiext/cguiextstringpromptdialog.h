#pragma once

#include "cguiextdialogbackground.h"

#include <QDialog>
#include <QIcon>

class CGUIExtButton;
class QLineEdit;

// "String Prompt": asks for one line of text under a title of the caller's choice. OK is enabled only
// while the text is not empty. The dialog grows in width only.
class CGUIExtStringPromptDialog final : public QDialog {
    Q_OBJECT

public:
    explicit CGUIExtStringPromptDialog(const QString& title, QWidget* parent = nullptr);

    // The text shown at the start; after OK, the text entered.
    void SetText(const QString& text);
    const QString& Text() const { return m_text; }

    // The window's small icon; none at first.
    void SetSmallIcon(const QIcon& icon);

private:
    void OnTextChanged(const QString& text);

    CGUIExtDialogBackground m_background;
    QString m_title;
    QString m_text;
    QLineEdit* m_edit;
    CGUIExtButton* m_ok;
    CGUIExtButton* m_cancel;
};
