// The colours of the program's own surfaces for light, dark and high-contrast themes, and the ring
// around pictures on dark grounds, with numbers.

#include "guiextrules.h"
#include "pictureoutline.h"
#include "surfacelook.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::string Rgb(const QColor& colour) {
    return std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," +
           std::to_string(colour.blue());
}

// Gives each theme a name, so that a failed check can say which theme it was.
struct NamedTheme {
    const char* name;
    ThemeColours colours;
};

// window, windowText, base, text, button, buttonText, highlight, link
const NamedTheme kDarkThemes[] = {
    {"Adwaita dark",
     {QColor(53, 53, 53), QColor(238, 238, 236), QColor(45, 45, 45), QColor(238, 238, 236),
      QColor(53, 53, 53), QColor(238, 238, 236), QColor(21, 83, 158), QColor(53, 132, 228)}},
    {"Breeze dark",
     {QColor(32, 35, 38), QColor(252, 252, 252), QColor(20, 22, 24), QColor(252, 252, 252),
      QColor(41, 44, 48), QColor(252, 252, 252), QColor(61, 174, 233), QColor(29, 153, 243)}},
    {"high contrast, white on black",
     {QColor(0, 0, 0), QColor(255, 255, 255), QColor(0, 0, 0), QColor(255, 255, 255), QColor(0, 0, 0),
      QColor(255, 255, 255), QColor(255, 255, 0), QColor(0, 255, 255)}},
    // A theme whose own texts are too faint, with the classic blue for links.
    {"faint dark",
     {QColor(60, 60, 70), QColor(120, 120, 130), QColor(50, 50, 60), QColor(110, 110, 120),
      QColor(70, 70, 80), QColor(125, 125, 130), QColor(90, 90, 140), QColor(0, 0, 255)}},
    // Dark window and buttons, but light text fields.
    {"light fields",
     {QColor(40, 40, 40), QColor(230, 230, 230), QColor(250, 250, 250), QColor(20, 20, 20),
      QColor(40, 40, 40), QColor(230, 230, 230), QColor(48, 140, 198), QColor(42, 130, 218)}},
};

// Every text or outline of a look with every ground it is drawn on.
std::vector<std::pair<std::string, double>> Contrasts(const SurfaceLook& look) {
    // Collects a labelled ratio for every pair of text or outline and the ground it is drawn on,
    // so that a caller can hold every pair to one threshold.
    const MessageLook& m = look.message;
    const ButtonLook& b = look.button;
    const PopupLook& p = look.popup;
    std::vector<std::pair<std::string, double>> pairs = {
        {"message text on its top", ContrastRatio(m.text, m.top)},
        {"message text on its bottom", ContrastRatio(m.text, m.bottom)},
        {"link on the dialog background", ContrastRatio(look.link, look.dialogBackground)},
        {"balloon text", ContrastRatio(look.balloon.text, look.balloon.fill)},
        {"news window title", ContrastRatio(look.newsWindow.text, look.newsWindow.background)},
        {"news window links", ContrastRatio(look.newsWindow.link, look.newsWindow.background)},
        {"popup text on its top", ContrastRatio(p.text, p.bodyTop)},
        {"popup text on its bottom", ContrastRatio(p.text, p.bodyBottom)},
    };
    // k runs from 0 to 20 inclusive, which is 21 rows, so both ends of each gradient are checked:
    // row 20 of 20 gives the dim end.
    for (int k = 0; k <= 20; ++k) {
        // Every row of a 20-row button, raised or sunken, with the mouse over it or not.
        for (bool hover : {false, true}) {
            const QColor row = ButtonGradientColour(k, 20, false, hover, b);
            pairs.push_back({"button text on row " + std::to_string(k), ContrastRatio(b.text, row)});
            // Picture outlines are checked only on dark looks, because a light look leaves them
            // invalid.
            if (look.dark)
                pairs.push_back({"picture outline on button row", ContrastRatio(b.pictureOutline, row)});
        }
        const QColor message = MessageBackgroundColour(k, 20, m);
        pairs.push_back({"message text on row " + std::to_string(k), ContrastRatio(m.text, message)});
    }
    if (look.dark) {
        pairs.push_back(
            {"balloon picture outline", ContrastRatio(look.balloon.pictureOutline, look.balloon.fill)});
        pairs.push_back({"news window picture outline",
                         ContrastRatio(look.newsWindow.pictureOutline, look.newsWindow.background)});
        // Each popup ground gets its own entry, named by its colour.
        for (const QColor& ground : {p.bodyTop, p.bodyBottom, p.hotFill})
            pairs.push_back(
                {"popup picture outline on " + Rgb(ground), ContrastRatio(p.pictureOutline, ground)});
    }
    return pairs;
}

} // namespace

// The ratio is symmetric and runs from 1 for equal colours up to 21 for black on white. The greys
// 119 and 118 fall on either side of 4.5 against white, and all values are compared to within
// 0.005.
TEST(SurfaceLook, ContrastRatiosAsWcagHasThem) {
    const struct {
        QColor a, b;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(119, 119, 119), Qt::white, 4.48},
        {QColor(118, 118, 118), Qt::white, 4.54},
        {QColor(0, 0, 255), Qt::white, 8.59},
        {QColor(0, 0, 255), QColor(53, 53, 53), 1.43},
        {QColor(200, 10, 60), QColor(200, 10, 60), 1.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ContrastRatio(c.a, c.b), c.ratio, 0.005) << Rgb(c.a) << " on " << Rgb(c.b);
}

// Greys put the limit between 127, which is dark, and 128, which is not.
TEST(SurfaceLook, AWindowUnderHalfLightnessIsDark) {
    EXPECT_TRUE(IsDarkWindow(QColor(53, 53, 53)));
    EXPECT_TRUE(IsDarkWindow(QColor(127, 127, 127)));
    EXPECT_FALSE(IsDarkWindow(QColor(128, 128, 128)));
    EXPECT_FALSE(IsDarkWindow(QColor(239, 239, 239)));
    // Lightness, not brightness: a full blue is half light.
    EXPECT_FALSE(IsDarkWindow(QColor(0, 0, 255)));
    // A blue of 200 has a lower lightness than full blue and counts as dark.
    EXPECT_TRUE(IsDarkWindow(QColor(0, 0, 200)));
}

// A colour that already reads well on each of its grounds comes back unchanged, whether there is
// one ground or two.
TEST(SurfaceLook, ReadableOnKeepsAReadableColourAndMovesAFaintOne) {
    EXPECT_EQ(Rgb(ReadableOn(QColor(238, 238, 236), {QColor(53, 53, 53)})), "238,238,236");
    EXPECT_EQ(Rgb(ReadableOn(QColor(0, 0, 0), {QColor(240, 240, 240), Qt::white})), "0,0,0");
    const struct {
        QColor wanted;
        std::vector<QColor> grounds;
    } faint[] = {
        {QColor(0, 0, 255), {QColor(53, 53, 53)}},
        {QColor(110, 110, 120), {QColor(50, 50, 60), QColor(70, 70, 80)}},
        {QColor(180, 180, 180), {QColor(240, 240, 240)}},
        {QColor(128, 128, 128), {Qt::black, Qt::white}},
    };
    for (const auto& c : faint) {
        QColor moved;
        // ReadableOn takes a braced list, so the grounds are spelled out by count; the default
        // branch passes only the first two.
        switch (c.grounds.size()) {
        case 1:
            moved = ReadableOn(c.wanted, {c.grounds[0]});
            break;
        default:
            moved = ReadableOn(c.wanted, {c.grounds[0], c.grounds[1]});
        }
        // Each of these faint colours has to move.
        EXPECT_NE(Rgb(moved), Rgb(c.wanted));
        // Black and white cannot both be read on one colour: only one ground of that pair is met.
        if (c.grounds.size() == 2 && c.grounds[0] == QColor(Qt::black))
            continue;
        // The moved colour must reach kReadableContrast on every ground it is given.
        for (const QColor& ground : c.grounds)
            EXPECT_GE(ContrastRatio(moved, ground), kReadableContrast) << Rgb(moved) << " on " << Rgb(ground);
    }
    // A dark blue link on a dark ground keeps some of its blue.
    const QColor link = ReadableOn(QColor(0, 0, 255), {QColor(53, 53, 53)});
    // The lifted link stays bluer than it is red.
    EXPECT_GT(link.blue(), link.red());
}

// Both light palettes give the same fixed classic look; none of its colours is taken from the
// theme.
TEST(SurfaceLook, ALightThemeKeepsTheClassicColours) {
    // Qt's own light palette and a high-contrast black on white one.
    const ThemeColours light[] = {
        {QColor(239, 239, 239), Qt::black, Qt::white, Qt::black, QColor(239, 239, 239), Qt::black,
         QColor(48, 140, 198), QColor(0, 0, 255)},
        {Qt::white, Qt::black, Qt::white, Qt::black, Qt::white, Qt::black, Qt::black, QColor(0, 0, 128)},
    };
    for (const ThemeColours& theme : light) {
        const SurfaceLook look = LookFor(theme);
        EXPECT_FALSE(look.dark);
        EXPECT_EQ(Rgb(look.dialogBackground), "240,240,240");
        EXPECT_EQ(Rgb(look.link), "0,0,255");
        EXPECT_EQ(Rgb(look.message.top), "200,215,225");
        EXPECT_EQ(Rgb(look.message.bottom), "255,255,255");
        EXPECT_EQ(Rgb(look.message.border), "64,64,64");
        EXPECT_EQ(Rgb(look.message.text), "0,0,0");
        EXPECT_EQ(Rgb(look.button.dim), "192,192,192");
        EXPECT_EQ(Rgb(look.button.dimHover), "210,210,210");
        EXPECT_EQ(Rgb(look.button.bright), "255,255,255");
        EXPECT_EQ(look.button.blueLift, 10);
        EXPECT_EQ(Rgb(look.button.borderLight), "170,170,170");
        EXPECT_EQ(Rgb(look.button.borderDark), "128,128,128");
        EXPECT_EQ(Rgb(look.button.borderHover), "64,64,64");
        EXPECT_EQ(Rgb(look.button.text), "0,0,0");
        EXPECT_EQ(Rgb(look.button.disabledText), "128,128,128");
        EXPECT_EQ(Rgb(look.balloon.fill), "255,255,255");
        EXPECT_EQ(Rgb(look.balloon.outline), "128,128,128");
        EXPECT_EQ(Rgb(look.balloon.text), "0,0,0");
        EXPECT_EQ(Rgb(look.newsWindow.background), "255,255,255");
        EXPECT_EQ(Rgb(look.newsWindow.text), "0,0,0");
        EXPECT_EQ(Rgb(look.newsWindow.link), "0,0,255");
        EXPECT_EQ(Rgb(look.popup.bodyTop), "227,239,255");
        EXPECT_EQ(Rgb(look.popup.bodyBottom), "171,199,243");
        EXPECT_EQ(Rgb(look.popup.border), "59,97,156");
        EXPECT_EQ(Rgb(look.popup.bandTop), "89,135,214");
        EXPECT_EQ(Rgb(look.popup.bandBottom), "4,57,148");
        EXPECT_EQ(Rgb(look.popup.hotFill), "255,238,194");
        EXPECT_EQ(Rgb(look.popup.hotBorder), "0,0,128");
        EXPECT_EQ(Rgb(look.popup.text), "0,0,0");
        // A light look sets no picture outlines.
        for (const QColor& outline : {look.button.pictureOutline, look.balloon.pictureOutline,
                                      look.newsWindow.pictureOutline, look.popup.pictureOutline})
            EXPECT_FALSE(outline.isValid());
        // Every text pair of the classic look also reaches kReadableContrast.
        for (const auto& [what, ratio] : Contrasts(look))
            EXPECT_GE(ratio, kReadableContrast) << what;
    }
}

// A dark theme gives its window, base and button colours directly to the program's surfaces, sets
// every picture outline, and every pair still reaches kReadableContrast. The faint theme and the
// light-fields theme are the ones that make texts move or differ per ground.
TEST(SurfaceLook, ADarkThemePaintsFromItsColoursAndEveryTextReads) {
    for (const NamedTheme& theme : kDarkThemes) {
        const SurfaceLook look = LookFor(theme.colours);
        EXPECT_TRUE(look.dark) << theme.name;
        EXPECT_EQ(Rgb(look.dialogBackground), Rgb(theme.colours.window)) << theme.name;
        EXPECT_EQ(Rgb(look.message.bottom), Rgb(theme.colours.base)) << theme.name;
        EXPECT_EQ(Rgb(look.button.dim), Rgb(theme.colours.button)) << theme.name;
        EXPECT_EQ(Rgb(look.balloon.fill), Rgb(theme.colours.base)) << theme.name;
        EXPECT_EQ(Rgb(look.newsWindow.background), Rgb(theme.colours.base)) << theme.name;
        for (const QColor& outline : {look.button.pictureOutline, look.balloon.pictureOutline,
                                      look.newsWindow.pictureOutline, look.popup.pictureOutline})
            EXPECT_TRUE(outline.isValid()) << theme.name;
        for (const auto& [what, ratio] : Contrasts(look))
            EXPECT_GE(ratio, kReadableContrast) << theme.name << ": " << what;
    }
}

TEST(SurfaceLook, ATextThatReadsKeepsTheThemesColour) {
    // Adwaita's text colour already reads on its grounds, so it is kept.
    const SurfaceLook look = LookFor(kDarkThemes[0].colours);
    EXPECT_EQ(Rgb(look.message.text), "238,238,236");
    EXPECT_EQ(Rgb(look.button.text), "238,238,236");
    EXPECT_EQ(Rgb(look.balloon.text), "238,238,236");
    // Adwaita's link blue stands under 4.5:1 on its own base: it is lifted, and stays blue.
    ASSERT_LT(ContrastRatio(QColor(53, 132, 228), QColor(45, 45, 45)), kReadableContrast);
    EXPECT_GE(ContrastRatio(look.newsWindow.link, QColor(45, 45, 45)), kReadableContrast);
    // The lifted link stays clearly blue: its blue is more than 100 above its red.
    EXPECT_GT(look.newsWindow.link.blue(), look.newsWindow.link.red() + 100);
}

// A raised button runs from bright at row 0 to dim at row 20; a sunken one runs the other way, and
// with hover its start is dimHover. The message runs from top to bottom over its height.
TEST(SurfaceLook, ButtonAndMessageGradientsRunBetweenTheirEnds) {
    const SurfaceLook look = LookFor(kDarkThemes[1].colours);
    const ButtonLook& b = look.button;
    EXPECT_EQ(Rgb(ButtonGradientColour(0, 20, false, false, b)), Rgb(b.bright));
    EXPECT_EQ(Rgb(ButtonGradientColour(20, 20, false, false, b)), Rgb(b.dim));
    EXPECT_EQ(Rgb(ButtonGradientColour(0, 20, true, true, b)), Rgb(b.dimHover));
    EXPECT_EQ(Rgb(ButtonGradientColour(20, 20, true, false, b)), Rgb(b.bright));
    EXPECT_EQ(Rgb(MessageBackgroundColour(0, 30, look.message)), Rgb(look.message.top));
    EXPECT_EQ(Rgb(MessageBackgroundColour(30, 30, look.message)), Rgb(look.message.bottom));
}

// A 2 × 2 opaque square at 1,1 and a faint pixel at 3,3, ringed one pixel wide.
TEST(PictureOutline, RingsTheOpaqueShape) {
    QImage picture(4, 4, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.setPixel(1, 1, qRgba(200, 0, 0, 255));
    picture.setPixel(2, 1, qRgba(200, 0, 0, 255));
    picture.setPixel(1, 2, qRgba(200, 0, 0, 255));
    picture.setPixel(2, 2, qRgba(200, 0, 0, 255));
    // A faint pixel is part of the shape too.
    picture.setPixel(3, 3, qRgba(0, 0, 0, 100));
    // A ring of width 1 adds a pixel on each side, so 4 × 4 becomes 6 × 6 and every picture pixel
    // moves by 1,1.
    const QImage ringed =
        WithOutline(picture, QColor(250, 250, 250), 1).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(ringed.size(), QSize(6, 6));
    std::string rows;
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            const QRgb pixel = ringed.pixel(x, y);
            rows += qAlpha(pixel) == 0 ? '.' : qRed(pixel) == 200 ? 'P' : qRed(pixel) == 250 ? 'o' : '?';
        }
        rows += '\n';
    }
    // The ring takes in diagonal neighbours too, as the corners at 1,1 and 4,1 show. The faint
    // pixel, now at 4,4, keeps its own colour and marks '?', and the ring continues around it.
    EXPECT_EQ(rows, "......\n"
                    ".oooo.\n"
                    ".oPPo.\n"
                    ".oPPoo\n"
                    ".ooo?o\n"
                    "...ooo\n");
}

// A ring of width 2 turns 1 × 1 into 5 × 5 with every pixel opaque, corners included, so the ring
// reaches out as a square.
TEST(PictureOutline, WidthTwoGrowsTwoPixels) {
    QImage picture(1, 1, QImage::Format_ARGB32);
    picture.fill(qRgba(0, 0, 0, 255));
    const QImage ringed = WithOutline(picture, Qt::white, 2).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(ringed.size(), QSize(5, 5));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(qAlpha(ringed.pixel(x, y)), 255) << x << "," << y;
    }
    EXPECT_EQ(ringed.pixel(2, 2), qRgba(0, 0, 0, 255));
    EXPECT_EQ(ringed.pixel(0, 4), qRgba(255, 255, 255, 255));
}

TEST(PictureOutline, KeepsAScaledPicturePixelForPixel) {
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 7; ++x)
            picture.setPixel(x, y, qRgba(20 * x, 30 * y, 90, 255));
    }
    // At a ratio of 2 the width still counts in pixels: 8 + 2 × 2 = 12, and the ratio is carried
    // over to the result.
    picture.setDevicePixelRatio(2.0);
    const QImage ringed = WithOutline(picture, Qt::white, 2).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(ringed.size(), QSize(12, 12));
    EXPECT_EQ(ringed.devicePixelRatio(), 2.0);
    // The inner pixels come back unchanged, shifted by 2,2, with no rescaling.
    for (int y = 1; y < 7; ++y) {
        for (int x = 1; x < 7; ++x)
            EXPECT_EQ(ringed.pixel(x + 2, y + 2), qRgba(20 * x, 30 * y, 90, 255)) << x << "," << y;
    }
    EXPECT_EQ(ringed.pixel(1, 1), qRgba(255, 255, 255, 255));
}
