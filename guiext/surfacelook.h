#pragma once

#include <QColor>

#include <initializer_list>

class QPalette;

// The colours the program paints its own surfaces with (dialog background, message panels, gradient
// buttons, balloon tooltips, the new-wallpapers window and its popup), chosen from the theme's
// palette. A light palette keeps the program's classic look, colour for colour; a dark one (the window
// colour's lightness under half) has every surface painted from the palette's own colours, each text
// and each picture's outline standing at a contrast of at least kReadableContrast against its ground.
// Plain functions of colours, so that tests check them with numbers.

// The WCAG 2 contrast ratio of two colours, 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
inline constexpr double kReadableContrast = 4.5;

// Whether a palette with this window colour is a dark one.
bool IsDarkWindow(const QColor& window);

// a and b mixed, t = 0 giving a and t = 1 giving b.
QColor Mix(const QColor& a, const QColor& b, double t);

// wanted when it stands at kReadableContrast against every ground; otherwise wanted moved toward
// white (over dark grounds) or black (over light ones) in small steps until it does, ending at white
// or black, whichever stands out more.
QColor ReadableOn(const QColor& wanted, std::initializer_list<QColor> grounds);

// The few palette colours the looks are made from.
struct ThemeColours {
    QColor window;
    QColor windowText;
    QColor base;
    QColor text;
    QColor button;
    QColor buttonText;
    QColor highlight;
    QColor link;
};
ThemeColours ThemeColoursOf(const QPalette& palette);

// A message panel: a vertical gradient from top to bottom inside a one-pixel border.
struct MessageLook {
    QColor top;
    QColor bottom;
    QColor border;
    QColor text;
};

// A gradient button. Pixel row k (counted from the bright end) of h has, per channel,
// dim + (bright - dim) * k / h, its blue lifted by blueLift (at most 255); dimHover replaces dim
// while the mouse is over it.
struct ButtonLook {
    QColor dim;
    QColor dimHover;
    QColor bright;
    int blueLift = 0;
    QColor borderLight;
    QColor borderDark;
    QColor borderHover;
    QColor text;
    QColor disabledText;
    QColor pictureOutline;
};

// A balloon tooltip: its body, its outline and its title and text.
struct BalloonLook {
    QColor fill;
    QColor outline;
    QColor text;
    QColor pictureOutline;
};

// The new-wallpapers window: its background, its title, and its links and the keyboard's frame.
struct NewsWindowLook {
    QColor background;
    QColor text;
    QColor link;
    QColor pictureOutline;
};

// The popup that announces news: a gradient body under a gripper band, the close button's hot face.
struct PopupLook {
    QColor bodyTop;
    QColor bodyBottom;
    QColor border;
    QColor bandTop;
    QColor bandBottom;
    QColor hotFill;
    QColor hotBorder;
    QColor text;
    QColor pictureOutline;
};

struct SurfaceLook {
    bool dark = false;
    QColor dialogBackground;
    // Links written on the dialog background.
    QColor link;
    MessageLook message;
    ButtonLook button;
    BalloonLook balloon;
    NewsWindowLook newsWindow;
    PopupLook popup;
};
// Each surface's pictureOutline is drawn around the pictures on it, so that pictures made for light
// grounds keep their edges on dark ones; it is not valid in the classic look, where pictures are drawn
// as they are.

// The program's classic look, made for light grounds.
SurfaceLook ClassicLook();
// The look for a theme: the classic one for a light theme, one of its own colours for a dark theme.
SurfaceLook LookFor(const ThemeColours& theme);
// LookFor the palette's colours.
SurfaceLook LookFor(const QPalette& palette);
