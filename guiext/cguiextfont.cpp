#include "cguiextfont.h"

#include <QWidget>

void CGUIExtFont::CreateBoldCopy(const QWidget& control) {
    m_font = control.font();
    m_font.setWeight(QFont::Bold);
}
