// The toolkit's drawing and placement rules, with numbers.

#include "guiextrules.h"

#include <gtest/gtest.h>

namespace {

// Formats a colour as "r,g,b" so that a failed comparison prints readable numbers; alpha is left
// out, so only the three channels are compared.
std::string Rgb(const QColor& colour) {
    return std::to_string(colour.red()) + "," + std::to_string(colour.green()) + "," +
           std::to_string(colour.blue());
}

} // namespace

// The expected rows fit a straight run from 255 at row 0 towards the dim 192 at row 20, with the
// fraction cut off: row 10 gives 255 − 63 × 10 / 20 = 223.5, expected 223. Blue sits 10 above the
// other channels and is capped at 255, so row 1 reads 251,251,255. Sunken rows run upward from the
// dim end, and hover lifts that end, so row 19 gives 212 instead of 195.
TEST(GuiExtRules, ButtonGradientLevels) {
    struct {
        int y, height;
        bool sunken, hover;
        const char* colour;
    } cases[] = {
        {0, 20, false, false, "255,255,255"},  {1, 20, false, false, "251,251,255"},
        {10, 20, false, false, "223,223,233"}, {19, 20, false, false, "195,195,205"},
        {0, 20, true, false, "192,192,202"},   {5, 20, true, false, "207,207,217"},
        {19, 20, false, true, "212,212,222"},  {10, 20, true, true, "232,232,242"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Rgb(ButtonGradientColour(c.y, c.height, c.sunken, c.hover, ClassicLook().button)), c.colour)
            << c.y << " of " << c.height << (c.sunken ? " sunken" : "") << (c.hover ? " hover" : "");
}

// Raised, the light grey is top-left and the dark grey bottom-right; sunken swaps them; hover
// paints both edges in the same darker grey, whether sunken or not.
TEST(GuiExtRules, ButtonBorders) {
    EXPECT_EQ(Rgb(ButtonBorderColours(false, false, ClassicLook().button).topLeft), "170,170,170");
    EXPECT_EQ(Rgb(ButtonBorderColours(false, false, ClassicLook().button).bottomRight), "128,128,128");
    EXPECT_EQ(Rgb(ButtonBorderColours(true, false, ClassicLook().button).topLeft), "128,128,128");
    EXPECT_EQ(Rgb(ButtonBorderColours(true, false, ClassicLook().button).bottomRight), "170,170,170");
    for (bool sunken : {false, true}) {
        EXPECT_EQ(Rgb(ButtonBorderColours(sunken, true, ClassicLook().button).topLeft), "64,64,64");
        EXPECT_EQ(Rgb(ButtonBorderColours(sunken, true, ClassicLook().button).bottomRight), "64,64,64");
    }
}

// Button 80 × 24, icon 16 × 16, margin 4. Centred without text, x is (80 − 16) / 2 = 32. With
// text, with no alignment or with left alignment, the icon keeps to the margin at 4,4. Shift moves
// it one pixel right and down, and AlignVCenter leaves y at the margin.
TEST(GuiExtRules, ButtonIconPlacement) {
    struct {
        bool hasText;
        Qt::Alignment alignment;
        bool shift;
        QPoint at;
    } cases[] = {
        {true, Qt::AlignHCenter, false, {4, 4}},
        {false, Qt::AlignHCenter, false, {32, 4}},
        {false, {}, false, {4, 4}},
        {false, Qt::AlignLeft, false, {4, 4}},
        {true, {}, true, {5, 5}},
        {false, Qt::AlignHCenter | Qt::AlignVCenter, true, {33, 5}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ButtonIconPos({80, 24}, {16, 16}, 4, c.hasText, c.alignment, c.shift), c.at);
}

// Button 100 × 24, text 40 × 14, margin 4, icon width 16. With an icon, centred text starts at
// (100 − 40 + 16) / 2 = 38, and no alignment gives the same. Without an icon it starts at (100 −
// 40) / 2 = 30. Vertically the text starts at (24 − 14) / 2 = 5.
TEST(GuiExtRules, ButtonTextPlacement) {
    EXPECT_EQ(ButtonTextPos({100, 24}, {40, 14}, 4, 16, {}), QPoint(38, 5));
    EXPECT_EQ(ButtonTextPos({100, 24}, {40, 14}, 4, 16, Qt::AlignHCenter), QPoint(38, 5));
    EXPECT_EQ(ButtonTextPos({100, 24}, {40, 14}, 4, 0, Qt::AlignCenter), QPoint(30, 5));
    EXPECT_EQ(ButtonTextPos({100, 24}, {40, 14}, 4, 16, Qt::AlignLeft), QPoint(4, 5));
    // A text 30 tall in a button 24 tall would start at −3; it is held at 0.
    EXPECT_EQ(ButtonTextPos({100, 24}, {40, 30}, 4, 16, Qt::AlignLeft), QPoint(4, 0));
}

// Halfway, each channel lies midway between the top colour and white, with the fraction cut off:
// red (200 + 255) / 2 = 227.5 gives 227. A height of zero yields the top colour.
TEST(GuiExtRules, MessageBackgroundRunsToWhite) {
    EXPECT_EQ(Rgb(MessageBackgroundColour(0, 100, ClassicLook().message)), "200,215,225");
    EXPECT_EQ(Rgb(MessageBackgroundColour(50, 100, ClassicLook().message)), "227,235,240");
    EXPECT_EQ(Rgb(MessageBackgroundColour(100, 100, ClassicLook().message)), "255,255,255");
    EXPECT_EQ(Rgb(MessageBackgroundColour(0, 0, ClassicLook().message)), "200,215,225");
}

// A word wider than the width comes after an empty first line and stands alone. Double spaces,
// newlines and tabs stay inside the line text, and an empty text gives one line holding a single
// space.
TEST(GuiExtRules, WrapsWordsAtSingleSpaces) {
    // Ten pixels a character, the trailing space included.
    const auto measure = [](const QString& piece) { return int(piece.size()) * 10; };
    struct {
        const char* text;
        int width;
        QStringList lines;
    } cases[] = {
        {"aa bb cc", 80, {"aa bb ", "cc "}},
        {"aa bb cc", 105, {"aa bb ", "cc "}},
        {"aa bb cc", 106, {"aa bb cc "}},
        {"abcdefghij xy", 50, {"", "abcdefghij ", "xy "}},
        {"a  b", 100, {"a  b "}},
        {"a\nb\tc", 100, {"a\nb\tc "}},
        {"", 100, {" "}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WrapWords(QString::fromLatin1(c.text), c.width, measure), c.lines)
            << c.text << " in " << c.width;
}

TEST(GuiExtRules, BalloonPlacement) {
    // Text 100 x 14 and title 70 x 16 give a body of 122 x 49 and a window of 122 x 97.
    const QSize text(100, 14);
    const QSize title(70, 16);
    // One 1000 × 800 screen at the origin; the last case brings its own second screen, which
    // starts at x 1000.
    const QRect desktop(0, 0, 1000, 800);
    struct {
        const char* where;
        QPoint mouse;
        QRect desktop;
        QRect window;
        bool stemBelow;
        QPoint tip;
        int baseLeft;
    } cases[] = {
        {"middle", {500, 300}, desktop, {452, 300, 122, 97}, false, {48, 0}, 48},
        {"last row that fits below", {500, 702}, desktop, {452, 702, 122, 97}, false, {48, 0}, 48},
        {"bottom edge", {500, 703}, desktop, {452, 606, 122, 97}, true, {48, 97}, 48},
        {"left edge", {20, 300}, desktop, {0, 300, 122, 97}, false, {20, 0}, 20},
        {"right edge", {990, 300}, desktop, {878, 300, 122, 97}, false, {112, 0}, 98},
        {"just reaching the right edge", {926, 300}, desktop, {878, 300, 122, 97}, false, {48, 0}, 48},
        {"bottom right corner", {999, 790}, desktop, {878, 693, 122, 97}, true, {121, 97}, 98},
        {"second screen's left edge",
         {1010, 100},
         {1000, 0, 800, 600},
         {1000, 100, 122, 97},
         false,
         {10, 0},
         10},
    };
    // The window's left is the mouse x less 48, so 500 gives 452. At y 702 the window ends at 799
    // and fits; at 703 it would reach 800, so it moves above to 703 − 97 = 606 and the stem points
    // down. At x 990 the right side would be 1064, so the window is held at 1000 − 122 = 878, the
    // tip moves to 112 and the base stops at 122 − 24 = 98.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        const BalloonShape shape = PlaceBalloon(c.mouse, text, title, c.desktop);
        EXPECT_EQ(shape.window, c.window);
        EXPECT_EQ(shape.stemBelow, c.stemBelow);
        EXPECT_EQ(shape.tip, c.tip);
        // In every case, the tip measured from the window's corner lands on the mouse point.
        EXPECT_EQ(shape.window.topLeft() + shape.tip, c.mouse);
        EXPECT_EQ(shape.body, QRect(0, c.stemBelow ? 0 : 48, 122, 49));
        // The stem's base meets the body: row 48 for a body that starts at 48, row 49 for a body
        // that ends at 49.
        const int baseY = c.stemBelow ? 49 : 48;
        EXPECT_EQ(shape.stemBase[0], QPoint(c.baseLeft, baseY));
        EXPECT_EQ(shape.stemBase[1], QPoint(c.baseLeft + 24, baseY));
    }
}

TEST(GuiExtRules, BalloonWidthFollowsTheWiderOfTextAndTitle) {
    // The 200-wide title, not the 100-wide text, sets the width: 246 instead of 122.
    EXPECT_EQ(PlaceBalloon({500, 300}, {100, 14}, {200, 16}, {0, 0, 1000, 800}).window.width(), 246);
    // Height is text plus title plus 19 for the body, plus 48 for the stem.
    EXPECT_EQ(PlaceBalloon({500, 300}, {100, 40}, {70, 20}, {0, 0, 1000, 800}).window.height(),
              40 + 20 + 19 + 48);
}
