#pragma once

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>

#include "surfacelook.h"

#include <functional>

// The toolkit's drawing and placement rules as plain functions of numbers, so that the widgets only
// paint what these return.

// CGUIExtButton: the colour of pixel row y of a button height rows high, from the look's dim colour
// (dimHover while hovered) to its bright one: bright at the top of a raised button, at the bottom of
// a sunken one. The classic look runs from grey level 192 (210) to 255, a little bluer.
QColor ButtonGradientColour(int y, int height, bool sunken, bool hover, const ButtonLook& look);

// CGUIExtButton: the one-pixel border, top and left sides, then right and bottom sides.
struct ButtonBorder {
    QColor topLeft;
    QColor bottomRight;
};
ButtonBorder ButtonBorderColours(bool sunken, bool hover, const ButtonLook& look);

// CGUIExtButton: top-left corner of the icon. It sits at the margin, centred vertically; a button
// without text whose alignment asks for horizontal centring centres it; shifted one pixel right and
// down when shown sunken without a pressed picture.
QPoint ButtonIconPos(QSize button, QSize icon, int margin, bool hasText, Qt::Alignment alignment, bool shift);

// CGUIExtButton: top-left corner of text of the given size. At the margin, or, when the alignment says
// centred or nothing horizontal, centred between margin + icon width and the right edge less the
// margin; centred vertically, at 0 when taller than the button.
QPoint ButtonTextPos(QSize button, QSize text, int margin, int iconWidth, Qt::Alignment alignment);

// CGUIExtMsgWnd: the background of pixel row y of a panel height rows high, the look's top colour
// (light blue-grey in the classic look) at the top to its bottom colour (white) at the bottom.
QColor MessageBackgroundColour(int y, int height, const MessageLook& look);

// CGUIExtMsgWnd: the panel's height for lineCount lines of lineHeight pixels between its margins, so
// that no line reaches the border.
int MessagePanelHeight(int lineCount, int lineHeight, int margin);

// CGUIExtMsgWnd: text split at single spaces into words, each measured with one trailing space,
// filled into lines of at most width less 16 pixels. A word that does not fit closes the line, even
// an empty one, and starts the next; the last line is kept when not empty.
QStringList WrapWords(const QString& text, int width, const std::function<int(const QString&)>& measure);

// CGUIExtToolTipCtrl: the balloon's window on the screen and its parts, in window coordinates.
struct BalloonShape {
    QRect window;           // on the screen
    QRect body;             // the rounded rectangle
    QPoint tip;             // the stem's tip, at the mouse
    QPoint stemBase[2];     // the stem's other two corners, on the body's edge
    bool stemBelow = false; // the balloon lies above the mouse
};
inline constexpr int kBalloonStemWidth = 24;
inline constexpr int kBalloonStemHeight = 48;
inline constexpr int kBalloonTipX = 48;

// Places the balloon for a tip text and a title of the given sizes at the mouse on desktop: below the
// mouse when it fits above the desktop's bottom, else above it; moved to stay on the desktop at the
// left and right edges, the tip staying at the mouse.
BalloonShape PlaceBalloon(QPoint mouse, QSize text, QSize title, const QRect& desktop);
