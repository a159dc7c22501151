#include "cguiextmsgwnd.h"

#include "guiextrules.h"

#include <QFontDatabase>
#include <QPainter>

namespace {
constexpr int kTextInset = 8;
}

CGUIExtMsgWnd::CGUIExtMsgWnd(QWidget* parent) : QWidget(parent) {
    setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CGUIExtMsgWnd::SetText(const QString& text) {
    m_strText = text;
    setAccessibleName(text);
    WrapText();
    update();
}

void CGUIExtMsgWnd::WrapText() {
    const QFontMetrics metrics = fontMetrics();
    m_lines =
        WrapWords(m_strText, width(), [&](const QString& piece) { return metrics.horizontalAdvance(piece); });
}

void CGUIExtMsgWnd::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int h = height();
    for (int y = 0; y <= h; ++y) {
        painter.setPen(MessageBackgroundColour(y, h));
        painter.drawLine(0, y, width() - 1, y);
    }
    painter.setPen(QColor(64, 64, 64));
    painter.drawRect(0, 0, width() - 1, h - 1);

    painter.setPen(Qt::black);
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
