/*
 * Builds a one-line text prompt whose OK button follows the field's content. Every edit runs
 * OnTextChanged, which copies the text into m_text and enables OK only while the text is not
 * empty. OK and Cancel end the dialog through accept and reject, and Text then holds the field's
 * last content.
 */
#include "cguiextstringpromptdialog.h"

#include "cguiextbutton.h"
#include "iconfrombitmap.h"
#include "resourceids.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

CGUIExtStringPromptDialog::CGUIExtStringPromptDialog(const QString& title, QWidget* parent)
    : QDialog(parent), m_title(title), m_edit(new QLineEdit(this)), m_ok(new CGUIExtButton(tr("OK"), this)),
      m_cancel(new CGUIExtButton(tr("Cancel"), this)) {
    m_background.Apply(*this);
    setWindowTitle(m_title);
    setSizeGripEnabled(true);
    m_edit->setObjectName(QStringLiteral("textEdit"));
    m_edit->setAccessibleName(m_title);
    m_ok->setObjectName(QStringLiteral("okButton"));
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_ok->SetIcon(16, 16, IconFromBitmap(BitmapId::PromptOk));
    m_cancel->SetIcon(16, 16, IconFromBitmap(BitmapId::PromptCancel));
    m_ok->setDefault(true);

    // The field stretches with the width; the buttons keep to the right edge.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addLayout(buttons);

    connect(m_edit, &QLineEdit::textChanged, this, &CGUIExtStringPromptDialog::OnTextChanged);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Called once by hand because the connection fires only on later changes, so OK starts
    // disabled for an empty field.
    OnTextChanged(m_edit->text());

    setMinimumWidth(320);
    // The height is fixed at the laid-out hint, so resizing only changes the width, never below
    // 320 pixels.
    setFixedHeight(sizeHint().height());
}

void CGUIExtStringPromptDialog::SetText(const QString& text) {
    m_edit->setText(text);
    OnTextChanged(text);
}

void CGUIExtStringPromptDialog::SetSmallIcon(const QIcon& icon) {
    setWindowIcon(icon);
}

void CGUIExtStringPromptDialog::OnTextChanged(const QString& text) {
    m_text = text;
    m_ok->setEnabled(!text.isEmpty());
}
