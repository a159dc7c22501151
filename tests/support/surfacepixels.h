#pragma once

// Reading rendered windows back from their pixels: the ground under a text, how far the text stands
// out from it, and the palettes the program is looked at with. Header only, for the widget tests.

#include "surfacelook.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPalette>
#include <QRect>
#include <QStyle>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

// The window as the screen shows it, in device pixels (twice as many at a pixel ratio of two).
inline QImage Rendered(QWidget& window) {
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A rectangle of logical pixels of the window as device pixels of its rendering, kept inside it.
inline QRect DeviceRect(const QImage& image, const QRect& rect) {
    const qreal ratio = image.devicePixelRatio();
    const QRect scaled(int(std::lround(rect.x() * ratio)), int(std::lround(rect.y() * ratio)),
                       int(std::lround(rect.width() * ratio)), int(std::lround(rect.height() * ratio)));
    return scaled & image.rect();
}

// Where widget lies in its window's rendering.
inline QRect RectInWindow(const QWidget& widget, const QRect& rect) {
    return QRect(widget.mapTo(widget.window(), rect.topLeft()), rect.size());
}

// The colour most pixels of the device rectangle have: the ground a text is painted on.
inline QColor CommonColour(const QImage& image, const QRect& rect) {
    std::map<QRgb, int> counts;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    return most == counts.end() ? QColor() : QColor(most->first);
}

// The greatest contrast of a pixel of the device rectangle against ground: that of the text's own
// colour, where a glyph covers whole pixels. 1 where nothing stands out.
inline double StrongestContrast(const QImage& image, const QRect& rect, const QColor& ground) {
    double strongest = 1.0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            strongest = std::max(strongest, ContrastRatio(QColor(image.pixel(x, y)), ground));
    }
    return strongest;
}

// As StrongestContrast over a ground that changes from row to row (a gradient): each row's ground
// is its pixel at column groundX.
inline double StrongestContrastOverRows(const QImage& image, const QRect& rect, int groundX) {
    double strongest = 1.0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        strongest = std::max(strongest, StrongestContrast(image, QRect(rect.left(), y, rect.width(), 1),
                                                          QColor(image.pixel(groundX, y))));
    return strongest;
}

// The weakest contrast against the ground of a picture's outer edge in the device rectangle: of each
// pixel that is not ground but has ground beside it (left, right, above or below, inside the
// rectangle). Each row's ground is its pixel at column groundX. 0 where the rectangle shows no
// picture, so that a missing picture fails as a faint one does.
inline double WeakestEdgeContrast(const QImage& image, const QRect& rect, int groundX) {
    const auto isGround = [&](int x, int y) { return image.pixel(x, y) == image.pixel(groundX, y); };
    double weakest = 21.0;
    bool seen = false;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (isGround(x, y))
                continue;
            const bool edge =
                (x > rect.left() && isGround(x - 1, y)) || (x < rect.right() && isGround(x + 1, y)) ||
                (y > rect.top() && isGround(x, y - 1)) || (y < rect.bottom() && isGround(x, y + 1));
            if (!edge)
                continue;
            seen = true;
            weakest =
                std::min(weakest, ContrastRatio(QColor(image.pixel(x, y)), QColor(image.pixel(groundX, y))));
        }
    }
    return seen ? weakest : 0.0;
}

// Whether every pixel of device row y from column left to column right is ground.
inline bool RowIsGround(const QImage& image, int y, int left, int right, const QColor& ground) {
    for (int x = left; x <= right; ++x) {
        if (QColor(image.pixel(x, y)) != ground)
            return false;
    }
    return true;
}

// A palette of the given colours for every role a widget style reads, disabled texts half-way to
// their ground.
inline QPalette ThemePalette(QColor window, QColor windowText, QColor base, QColor text, QColor button,
                             QColor highlight, QColor link) {
    QPalette palette(windowText, button, button.lighter(150), button.darker(200), button.darker(150), text,
                     Qt::white, base, window);
    palette.setColor(QPalette::ButtonText, windowText);
    palette.setColor(QPalette::Highlight, highlight);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, link);
    palette.setColor(QPalette::LinkVisited, link);
    palette.setColor(QPalette::AlternateBase, Mix(base, text, 0.05));
    palette.setColor(QPalette::ToolTipBase, base);
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, Mix(text, base, 0.4));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(QPalette::Disabled, role, Mix(palette.color(role), window, 0.5));
    return palette;
}

// The palettes the program is looked at with: the style's own light one, GTK's Adwaita dark, and
// high contrast both ways.
enum class Theme { Light, Dark, WhiteOnBlack, BlackOnWhite };

inline QPalette PaletteOf(Theme theme) {
    switch (theme) {
    case Theme::Light:
        return QApplication::style()->standardPalette();
    case Theme::Dark:
        return ThemePalette(QColor(53, 53, 53), QColor(238, 238, 236), QColor(45, 45, 45),
                            QColor(238, 238, 236), QColor(53, 53, 53), QColor(21, 83, 158),
                            QColor(53, 132, 228));
    case Theme::WhiteOnBlack:
        return ThemePalette(Qt::black, Qt::white, Qt::black, Qt::white, Qt::black, QColor(0, 255, 255),
                            QColor(255, 255, 0));
    case Theme::BlackOnWhite:
        return ThemePalette(Qt::white, Qt::black, Qt::white, Qt::black, Qt::white, QColor(0, 0, 128),
                            QColor(0, 0, 160));
    }
    return {};
}

inline const char* NameOf(Theme theme) {
    switch (theme) {
    case Theme::Light:
        return "light";
    case Theme::Dark:
        return "dark";
    case Theme::WhiteOnBlack:
        return "white on black";
    case Theme::BlackOnWhite:
        return "black on white";
    }
    return "";
}
