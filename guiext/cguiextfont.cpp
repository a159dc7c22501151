/*
 * Bold captions for group boxes: CreateBoldCopy takes a control's font at bold weight, and
 * MakeGroupCaptionsBold gives it to each group and resets the group's direct children to normal
 * weight.
 */
#include "cguiextfont.h"

#include <QGroupBox>
#include <QWidget>

void CGUIExtFont::CreateBoldCopy(const QWidget& control) {
    m_font = control.font();
    m_font.setWeight(QFont::Bold);
}

void MakeGroupCaptionsBold(std::initializer_list<QGroupBox*> groups, const QWidget& fontSource) {
    QFont controlFont = fontSource.font();
    controlFont.setWeight(QFont::Normal);
    for (QGroupBox* group : groups) {
        CGUIExtFont caption;
        caption.CreateBoldCopy(*group);
        group->setFont(caption.Font());
        for (QWidget* child : group->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            child->setFont(controlFont);
    }
}
