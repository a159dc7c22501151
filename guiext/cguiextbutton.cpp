/*
 * Paints a push button entirely by hand: a gradient drawn row by row, a two-colour border,
 * optional text and icon, and a focus frame, with colours from LookFor on the palette. Hover is
 * polled rather than taken from leave events: moving or entering starts a timer that checks the
 * cursor every 10 ms and keeps running while the cursor is inside. In latched mode the owner's
 * LatchedState, not the pressed state, decides whether the button is drawn sunken.
 */
#include "cguiextbutton.h"

#include "guiextrules.h"
#include "pictureoutline.h"
#include "surfacelook.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
constexpr int kHoverPollMs = 10;
}

CGUIExtButton::CGUIExtButton(QWidget* parent) : CGUIExtButton(QString(), parent) {}

CGUIExtButton::CGUIExtButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    // Every pixel is painted here; nothing needs erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_hoverTimer.setInterval(kHoverPollMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CGUIExtButton::OnHoverTimer);
}

bool CGUIExtButton::SetIcon(int width, int height, const QIcon& normal, const QIcon& pressed, bool redraw) {
    m_iconWidth = width;
    m_iconHeight = height;
    m_normalIcon = normal;
    m_pressedIcon = pressed;
    // The icon size enters sizeHint, so the layout is told to ask again.
    updateGeometry();
    if (redraw)
        update();
    return true;
}

void CGUIExtButton::SetLatchedMode(bool latched) {
    m_latchedMode = latched;
    update();
}

void CGUIExtButton::SetLatchedState(bool raised) {
    m_latchedState = raised;
    update();
}

void CGUIExtButton::SetMargin(int margin) {
    m_margin = margin;
    update();
}

void CGUIExtButton::SetAlignment(Qt::Alignment alignment) {
    m_alignment = alignment;
    update();
}

bool CGUIExtButton::IsSunken() const {
    // In latched mode the mouse has no effect: raised true draws raised, false draws sunken.
    return m_latchedMode ? !m_latchedState : isDown();
}

QSize CGUIExtButton::sizeHint() const {
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
    const int width = 2 * m_margin + m_iconWidth + (text().isEmpty() ? 0 : textSize.width() + 16);
    const int height = std::max(m_iconHeight, text().isEmpty() ? 0 : textSize.height()) + 10;
    // Example: margin 4, a 16 x 16 icon and no text give width 24 and height 26, returned as 26 x
    // 26 since the width is raised to at least the height; text 50 wide and 14 high adds 66,
    // giving 90 x 26.
    return {std::max(width, height), height};
}

void CGUIExtButton::paintEvent(QPaintEvent*) {
    const ButtonLook look = LookFor(palette()).button;
    QPainter painter(this);
    const int w = width();
    const int h = height();
    const bool sunken = IsSunken();
    painter.fillRect(rect(), look.bright);
    for (int y = 0; y < h; ++y) {
        painter.setPen(ButtonGradientColour(y, h, sunken, m_hover, look));
        painter.drawLine(0, y, w - 1, y);
    }
    const ButtonBorder border = ButtonBorderColours(sunken, m_hover, look);
    painter.setPen(border.topLeft);
    painter.drawLine(0, 0, w - 1, 0);
    painter.drawLine(0, 0, 0, h - 1);
    painter.setPen(border.bottomRight);
    painter.drawLine(w - 1, 0, w - 1, h - 1);
    painter.drawLine(0, h - 1, w - 1, h - 1);

    if (!text().isEmpty()) {
        painter.setFont(font());
        painter.setPen(isEnabled() ? look.text : look.disabledText);
        const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text());
        const QPoint at = ButtonTextPos(size(), textSize, m_margin, m_iconWidth, m_alignment);
        painter.drawText(QRect(at, textSize), Qt::TextShowMnemonic, text());
    }
    if (!m_normalIcon.isNull()) {
        const bool pressedPicture = sunken && !m_pressedIcon.isNull();
        // The last argument is true only when the normal icon is drawn in a sunken button for lack
        // of a pressed one.
        const QPoint at = ButtonIconPos(size(), IconSize(), m_margin, !text().isEmpty(), m_alignment,
                                        sunken && m_pressedIcon.isNull());
        const QIcon& icon = pressedPicture ? m_pressedIcon : m_normalIcon;
        PaintPicture(painter, icon, QRect(at, IconSize()), isEnabled() ? QIcon::Normal : QIcon::Disabled,
                     look.pictureOutline);
    }
    // The keyboard focus needs a mark of its own, since the border already tells hover and sunken.
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void CGUIExtButton::mouseMoveEvent(QMouseEvent* event) {
    // Starting only when neither hovering nor polling avoids restarting the interval on every
    // move.
    if (!m_hover && !m_hoverTimer.isActive())
        m_hoverTimer.start();
    QPushButton::mouseMoveEvent(event);
}

void CGUIExtButton::enterEvent(QEnterEvent* event) {
    if (!m_hover && !m_hoverTimer.isActive())
        m_hoverTimer.start();
    QPushButton::enterEvent(event);
}

void CGUIExtButton::OnHoverTimer() {
    m_hoverTimer.stop();
    // Inside, hover is set once and polling goes on; outside, hover is cleared and the timer stays
    // stopped until the next move or enter.
    if (rect().contains(mapFromGlobal(QCursor::pos()))) {
        if (!m_hover) {
            m_hover = true;
            update();
        }
        m_hoverTimer.start();
    } else {
        m_hover = false;
        update();
    }
}
