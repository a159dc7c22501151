#include "guiextrules.h"

#include <algorithm>

QColor ButtonGradientColour(int y, int height, bool sunken, bool hover) {
    const int base = hover ? 210 : 192;
    const int k = sunken ? y : height - y;
    const int level = height > 0 ? base + (255 - base) * k / height : base;
    return QColor(level, level, std::min(level + 10, 255));
}

ButtonBorder ButtonBorderColours(bool sunken, bool hover) {
    if (hover)
        return {QColor(64, 64, 64), QColor(64, 64, 64)};
    const QColor light(170, 170, 170);
    const QColor dark(128, 128, 128);
    return sunken ? ButtonBorder{dark, light} : ButtonBorder{light, dark};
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
    return {left + (right - left - text.width()) / 2, y};
}

QColor MessageBackgroundColour(int y, int height) {
    // A panel no row high has only its top row.
    const double t = height > 0 ? double(y) / height : 0.0;
    return QColor(int(200 + 55 * t), int(215 + 40 * t), int(225 + 30 * t));
}

QStringList WrapWords(const QString& text, int width, const std::function<int(const QString&)>& measure) {
    QStringList lines;
    QString line;
    int lineWidth = 0;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        const QString piece = word + QLatin1Char(' ');
        const int pieceWidth = measure(piece);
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
    const int w = std::max(text.width() + 22, title.width() + 46);
    const int b = text.height() + std::max(title.height(), 16) + 19;
    const int desktopRight = desktop.x() + desktop.width();
    const int desktopBottom = desktop.y() + desktop.height();

    BalloonShape shape;
    shape.stemBelow = mouse.y() + b + kBalloonStemHeight >= desktopBottom;
    int left = mouse.x() - kBalloonTipX;
    if (left < desktop.x())
        left = desktop.x();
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
