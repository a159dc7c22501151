/*
 * Derives the colours of the program's own surfaces from a theme. LookFor picks the fixed classic
 * colours for a light window colour, and otherwise builds DarkLook from the palette. In DarkLook
 * every text colour passes through ReadableOn, which walks a colour toward white or black until
 * ContrastRatio, built on the WCAG luminance helpers, reaches kReadableContrast against each given
 * ground.
 */
#include "surfacelook.h"

#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

double ChannelLuminance(int value) {
    const double c = value / 255.0;
    // Converts an sRGB channel to linear light: the low range is linear and the rest follows a 2.4
    // power curve.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    return 0.2126 * ChannelLuminance(colour.red()) + 0.7152 * ChannelLuminance(colour.green()) +
           0.0722 * ChannelLuminance(colour.blue());
}

// Starts at 21, the highest ratio, so an empty list gives 21 and ReadableOn then keeps wanted as
// it is.
double LeastContrast(const QColor& colour, std::initializer_list<QColor> grounds) {
    double least = 21.0;
    for (const QColor& ground : grounds)
        least = std::min(least, ContrastRatio(colour, ground));
    return least;
}

} // namespace

SurfaceLook ClassicLook() {
    SurfaceLook look;
    look.dialogBackground = QColor(240, 240, 240);
    look.link = QColor(0, 0, 255);
    look.message = {QColor(200, 215, 225), QColor(255, 255, 255), QColor(64, 64, 64), QColor(0, 0, 0)};
    // Nine values for ten fields, so pictureOutline keeps an invalid default QColor. The
    // balloon's, news window's and popup's outlines stay invalid too, so PaintPicture draws these
    // pictures plainly.
    look.button = {QColor(192, 192, 192), QColor(210, 210, 210), QColor(255, 255, 255), 10,
                   QColor(170, 170, 170), QColor(128, 128, 128), QColor(64, 64, 64),    QColor(0, 0, 0),
                   QColor(128, 128, 128)};
    look.balloon = {QColor(255, 255, 255), QColor(128, 128, 128), QColor(0, 0, 0)};
    look.newsWindow = {QColor(255, 255, 255), QColor(0, 0, 0), QColor(0, 0, 255)};
    // The blue of the classic office theme: a light gradient body under a darker gripper band.
    look.popup = {QColor(227, 239, 255), QColor(171, 199, 243), QColor(59, 97, 156), QColor(89, 135, 214),
                  QColor(4, 57, 148),    QColor(255, 238, 194), QColor(0, 0, 128),   QColor(0, 0, 0)};
    return look;
}

namespace {

// A look of the theme's own colours: surfaces of its window, base and button colours, tinted with
// its highlight where the classic look is tinted blue, and texts of its text colours, made readable.
SurfaceLook DarkLook(const ThemeColours& theme) {
    SurfaceLook look;
    look.dark = true;
    look.dialogBackground = theme.window;
    look.link = ReadableOn(theme.link, {theme.window});

    MessageLook& message = look.message;
    message.top = Mix(theme.base, theme.highlight, 0.25);
    message.bottom = theme.base;
    message.border = Mix(theme.base, theme.text, 0.5);
    message.text = ReadableOn(theme.text, {message.top, message.bottom});

    ButtonLook& button = look.button;
    button.dim = theme.button;
    button.dimHover = Mix(theme.button, theme.buttonText, 0.08);
    button.bright = Mix(theme.button, theme.buttonText, 0.18);
    button.borderLight = Mix(theme.button, theme.buttonText, 0.4);
    button.borderDark = Mix(theme.button, theme.buttonText, 0.25);
    button.borderHover = Mix(theme.button, theme.buttonText, 0.7);
    // Checked against both gradient ends and the midpoints of the idle and hover gradients, since
    // the text sits over every row of the button.
    button.text = ReadableOn(theme.buttonText,
                             {button.dim, button.dimHover, button.bright, Mix(button.dim, button.bright, 0.5),
                              Mix(button.dimHover, button.bright, 0.5)});
    // Greyed as the classic disabled text is: half-way to the face.
    button.disabledText = Mix(button.text, button.dim, 0.45);
    // Sharing the text colour gives the outline the contrast the text was made to reach.
    button.pictureOutline = button.text;

    const QColor balloonText = ReadableOn(theme.text, {theme.base});
    // In field order: fill, outline half-way to the text, text, picture outline.
    look.balloon = {theme.base, Mix(theme.base, balloonText, 0.5), balloonText, balloonText};
    const QColor newsText = ReadableOn(theme.text, {theme.base});
    look.newsWindow = {theme.base, newsText, ReadableOn(theme.link, {theme.base}), newsText};

    PopupLook& popup = look.popup;
    popup.bodyTop = Mix(theme.base, theme.highlight, 0.25);
    popup.bodyBottom = Mix(theme.base, theme.highlight, 0.12);
    popup.border = theme.highlight;
    popup.bandTop = theme.highlight;
    popup.bandBottom = Mix(theme.highlight, theme.base, 0.5);
    popup.hotFill = Mix(theme.base, theme.highlight, 0.4);
    popup.text = ReadableOn(theme.text, {popup.bodyTop, popup.bodyBottom, popup.hotFill});
    popup.hotBorder = popup.text;
    popup.pictureOutline = popup.text;
    return look;
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Luminance runs from 0 to 1, so the ratio runs from 1 for equal colours to 1.05 / 0.05 = 21
    // for black against white.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDarkWindow(const QColor& window) {
    // Uses HSL lightness, so a grey of 128 (lightness about 0.502) counts as light.
    return window.lightnessF() < 0.5;
}

QColor Mix(const QColor& a, const QColor& b, double t) {
    // Alpha is dropped, giving an opaque colour. Mix(black, white, 0.5) gives 127.5 per channel,
    // rounded to 128.
    const auto channel = [t](int from, int to) { return int(std::lround(from + (to - from) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

QColor ReadableOn(const QColor& wanted, std::initializer_list<QColor> grounds) {
    if (LeastContrast(wanted, grounds) >= kReadableContrast)
        return wanted;
    // Dark grounds call for a lighter colour, light ones for a darker one.
    const bool darkGrounds = LeastContrast(Qt::white, grounds) >= LeastContrast(Qt::black, grounds);
    const QColor towards = darkGrounds ? QColor(Qt::white) : QColor(Qt::black);
    // Twenty steps of 5 %. Step 20 gives towards itself, so the final return gives that same
    // colour, which stays below kReadableContrast when no colour reaches it against all grounds.
    for (int step = 1; step <= 20; ++step) {
        const QColor moved = Mix(wanted, towards, step / 20.0);
        if (LeastContrast(moved, grounds) >= kReadableContrast)
            return moved;
    }
    return towards;
}

ThemeColours ThemeColoursOf(const QPalette& palette) {
    // The values are set by position, so their order must follow ThemeColours' field order.
    return {palette.color(QPalette::Window),    palette.color(QPalette::WindowText),
            palette.color(QPalette::Base),      palette.color(QPalette::Text),
            palette.color(QPalette::Button),    palette.color(QPalette::ButtonText),
            palette.color(QPalette::Highlight), palette.color(QPalette::Link)};
}

SurfaceLook LookFor(const ThemeColours& theme) {
    // A light palette gets the classic colours unchanged, whatever its own colours are.
    return IsDarkWindow(theme.window) ? DarkLook(theme) : ClassicLook();
}

SurfaceLook LookFor(const QPalette& palette) {
    return LookFor(ThemeColoursOf(palette));
}
