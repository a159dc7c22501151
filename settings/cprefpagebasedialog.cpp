#include "cprefpagebasedialog.h"

#include <QGroupBox>

CPrefPageBaseDialog::CPrefPageBaseDialog(QWidget* parent) : QWidget(parent) {
    m_background.Apply(*this);
}

void CPrefPageBaseDialog::MakeCaptionBold(QGroupBox& group) {
    QFont controlFont = font();
    controlFont.setWeight(QFont::Normal);
    m_captionFont.CreateBoldCopy(group);
    group.setFont(m_captionFont.Font());
    for (QWidget* child : group.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->setFont(controlFont);
}
