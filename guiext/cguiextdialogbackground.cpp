#include "cguiextdialogbackground.h"

#include <QPalette>
#include <QWidget>

void CGUIExtDialogBackground::Apply(QWidget& window) {
    m_brush = QBrush(QColor(240, 240, 240));
    QPalette palette = window.palette();
    palette.setBrush(QPalette::Window, m_brush);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
}
