#include "hidebutton.h"

#include "nuvoraicons.h"
#include "pictureoutline.h"
#include "surfacelook.h"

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
    const QColor outline = LookFor(palette()).newsWindow.pictureOutline;
    // On a dark ground the picture is ringed; a pixel smaller, the ring stays on the button.
    const QRect picture = outline.isValid() ? face.adjusted(1, 1, -1, -1) : face;
    PaintPicture(painter, NuvoraIcons::Icon(isDown() ? NuvoraIcons::kHidePressed : NuvoraIcons::kHideNormal),
                 picture, QIcon::Normal, outline);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = face;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
