#include "hidebutton.h"

#include "nuvoraicons.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

HideButton::HideButton(QWidget* parent) : QAbstractButton(parent) {
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::TabFocus);
    resize(sizeHint());
}

void HideButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The row may be collapsing: the face keeps its size and is cut at the bottom.
    const QRect face(QPoint(0, 0), sizeHint());
    NuvoraIcons::Icon(isDown() ? NuvoraIcons::kHidePressed : NuvoraIcons::kHideNormal).paint(&painter, face);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = face;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
