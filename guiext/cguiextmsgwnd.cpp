#include "cguiextmsgwnd.h"

#include "guiextrules.h"
#include "surfacelook.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPainter>

namespace {
constexpr int kTextInset = 8;
}

CGUIExtMsgWnd::CGUIExtMsgWnd(QWidget* parent) : QWidget(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CGUIExtMsgWnd::SetText(const QString& text) {
    m_strText = text;
    setAccessibleName(text);
    WrapText();
    updateGeometry();
    update();
}

QStringList CGUIExtMsgWnd::LinesAt(int width) const {
    const QFontMetrics metrics = fontMetrics();
    return WrapWords(m_strText, width,
                     [&](const QString& piece) { return metrics.horizontalAdvance(piece); });
}

void CGUIExtMsgWnd::WrapText() {
    m_lines = LinesAt(width());
}

int CGUIExtMsgWnd::heightForWidth(int width) const {
    // Each line is painted one font height below the last.
    return MessagePanelHeight(int(LinesAt(width).size()), fontMetrics().height(), kTextInset);
}

QSize CGUIExtMsgWnd::sizeHint() const {
    // No width of its own: the pane's other controls make the pane as wide as it is, and the panel
    // takes the room they leave, as high as heightForWidth asks at that width.
    return minimumSizeHint();
}

QSize CGUIExtMsgWnd::minimumSizeHint() const {
    return {0, MessagePanelHeight(1, fontMetrics().height(), kTextInset)};
}

void CGUIExtMsgWnd::paintEvent(QPaintEvent*) {
    const MessageLook look = LookFor(palette()).message;
    QPainter painter(this);
    const int h = height();
    // Not opaque: on a scaled screen the rows' lines leave the last column of device pixels to the
    // background under the panel.
    for (int y = 0; y <= h; ++y) {
        painter.setPen(MessageBackgroundColour(y, h, look));
        painter.drawLine(0, y, width() - 1, y);
    }
    painter.setPen(look.border);
    painter.drawRect(0, 0, width() - 1, h - 1);

    painter.setPen(look.text);
    painter.setFont(font());
    const QFontMetrics metrics = fontMetrics();
    int y = kTextInset;
    for (const QString& line : m_lines) {
        const QSize size = metrics.size(0, line);
        painter.drawText(QRect(QPoint(kTextInset, y), size), 0, line);
        y += size.height();
    }
}

void CGUIExtMsgWnd::resizeEvent(QResizeEvent* event) {
    WrapText();
    QWidget::resizeEvent(event);
}

void CGUIExtMsgWnd::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) {
        WrapText();
        updateGeometry();
    }
    QWidget::changeEvent(event);
}
