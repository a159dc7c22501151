/*
 * Computes colours, positions, line breaks and the balloon shape from numbers and look records
 * without touching any widget.
 */
#include "guiextrules.h"

#include <algorithm>

QColor ButtonGradientColour(int y, int height, bool sunken, bool hover, const ButtonLook& look) {
    const QColor& dim = hover ? look.dimHover : look.dim;
    // For a raised button k runs from height at row 0 down to 0, so row 0 gets the bright colour;
    // a sunken button reverses this. For example, height 20, raised, y 5 gives k 15, which is
    // 15/20 of the way from dim to bright.
    const int k = sunken ? y : height - y;
    const auto channel = [&](int from, int to) {
        // A zero height returns the dim channel rather than dividing by zero.
        return height > 0 ? from + (to - from) * k / height : from;
    };
    return QColor(channel(dim.red(), look.bright.red()), channel(dim.green(), look.bright.green()),
                  std::min(channel(dim.blue(), look.bright.blue()) + look.blueLift, 255));
}

ButtonBorder ButtonBorderColours(bool sunken, bool hover, const ButtonLook& look) {
    if (hover)
        return {look.borderHover, look.borderHover};
    return sunken ? ButtonBorder{look.borderDark, look.borderLight}
                  : ButtonBorder{look.borderLight, look.borderDark};
}

QPoint ButtonIconPos(QSize button, QSize icon, int margin, bool hasText, Qt::Alignment alignment,
                     bool shift) {
    QPoint pos(margin, (button.height() - icon.height()) / 2);
    if (!hasText && (alignment & Qt::AlignHCenter))
        pos.setX((button.width() - icon.width()) / 2);
    if (shift)
        pos += QPoint(1, 1);
    return pos;
}

QPoint ButtonTextPos(QSize button, QSize text, int margin, int iconWidth, Qt::Alignment alignment) {
    const int y = text.height() > button.height() ? 0 : (button.height() - text.height()) / 2;
    const bool centred = (alignment & Qt::AlignHCenter) || !(alignment & Qt::AlignHorizontal_Mask);
    if (!centred)
        return {margin, y};
    const int left = margin + iconWidth;
    const int right = button.width() - margin;
    // Example: button width 100, margin 4, icon 16 and text 40 give left 20, right 96 and x 20 +
    // 18 = 38.
    return {left + (right - left - text.width()) / 2, y};
}

QColor MessageBackgroundColour(int y, int height, const MessageLook& look) {
    // A panel no row high has only its top row.
    const double t = height > 0 ? double(y) / height : 0.0;
    const auto channel = [t](int top, int bottom) { return int(top + (bottom - top) * t); };
    return QColor(channel(look.top.red(), look.bottom.red()), channel(look.top.green(), look.bottom.green()),
                  channel(look.top.blue(), look.bottom.blue()));
}

int MessagePanelHeight(int lineCount, int lineHeight, int margin) {
    return lineCount * lineHeight + 2 * margin;
}

QStringList WrapWords(const QString& text, int width, const std::function<int(const QString&)>& measure) {
    QStringList lines;
    QString line;
    int lineWidth = 0;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString piece = word + QLatin1Char(' ');
        const int pieceWidth = measure(piece);
        // Example: width 100, a line at 60 and a next piece of 30 give 60 + 30 + 16 = 106 > 100,
        // so the line closes and the word starts a new one.
        if (lineWidth + pieceWidth + 16 > width) {
            lines.append(line);
            line = piece;
            lineWidth = pieceWidth;
        } else {
            line += piece;
            lineWidth += pieceWidth;
        }
    }
    if (!line.isEmpty())
        lines.append(line);
    return lines;
}

BalloonShape PlaceBalloon(QPoint mouse, QSize text, QSize title, const QRect& desktop) {
    // Example: text 100 x 30 and title 60 x 15 give w = max(122, 106) = 122 and b = 30 + 16 + 19 =
    // 65.
    const int w = std::max(text.width() + 22, title.width() + 46);
    const int b = text.height() + std::max(title.height(), 16) + 19;
    const int desktopRight = desktop.x() + desktop.width();
    const int desktopBottom = desktop.y() + desktop.height();

    BalloonShape shape;
    // Example: mouse y 1000 on a desktop 1080 high at 0 with b 65 gives 1000 + 65 + 48 = 1113 ≥
    // 1080, so the balloon goes above with its top at 887.
    shape.stemBelow = mouse.y() + b + kBalloonStemHeight >= desktopBottom;
    int left = mouse.x() - kBalloonTipX;
    if (left < desktop.x())
        left = desktop.x();
    // The right-edge check comes second, so a balloon wider than the desktop ends up aligned to
    // the desktop's right edge.
    if (left + w >= desktopRight)
        left = desktopRight - w;
    const int top = shape.stemBelow ? mouse.y() - (b + kBalloonStemHeight) : mouse.y();
    shape.window = QRect(left, top, w, b + kBalloonStemHeight);

    const int bodyTop = shape.stemBelow ? 0 : kBalloonStemHeight;
    shape.body = QRect(0, bodyTop, w, b);
    shape.tip = mouse - shape.window.topLeft();
    // The stem leans right from the tip, kept on the body where the tip is near the right end.
    const int baseLeft = std::clamp(shape.tip.x(), 0, std::max(0, w - kBalloonStemWidth));
    const int baseY = shape.stemBelow ? b : bodyTop;
    shape.stemBase[0] = QPoint(baseLeft, baseY);
    shape.stemBase[1] = QPoint(baseLeft + kBalloonStemWidth, baseY);
    return shape;
}
