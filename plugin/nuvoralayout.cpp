/*
 * Stacks the eight rows from a fixed top, scales each row by the animation state, then places the
 * two links below them and reports the total height. Each row's height decides where the next row
 * starts. A row shrinking during an animation therefore pulls every later row and both links up.
 */
#include "nuvoralayout.h"

#include <algorithm>

namespace NuvoraLayout {

namespace {

constexpr int kFirstRowTop = 29;
constexpr int kThumbnailLeft = 6;
constexpr int kThumbnailWidth = 64;
constexpr int kThumbnailHeight = 48;
constexpr int kTitleLeft = kThumbnailLeft + kThumbnailWidth + 8;
// The button sits 32 pixels in from the right end of a 300-pixel row.
constexpr int kButtonLeft = 300 - 32;
constexpr int kButtonSize = 16;
constexpr int kTitleRight = kButtonLeft - 10;
constexpr int kLinkLeft = 8;

// A row's scale as a fraction of the full row height, so that heights truncate exactly.
struct Scale {
    int height;
    // For example, at a row height of 26 a 48-pixel thumbnail becomes 48*26/53 = 23, truncated.
    int Of(int full) const { return full * height / kRowHeight; }
};

Scale RowScale(const Input& input, int slot) {
    const int previous = input.previousRowHeights[static_cast<size_t>(slot)];
    const Scale animated{input.animationHeight};
    switch (input.animation) {
    case Animation::None:
        break;
    case Animation::HideOne:
        if (slot == input.animatedSlot)
            return animated;
        break;
    case Animation::HideAll:
        // A row already shorter than the animated height (one collapsed earlier) stays at zero
        // rather than growing back while the others shrink.
        return previous < animated.height ? Scale{0} : animated;
    case Animation::ShowAll:
        // A row already taller than the animated height keeps its previous height, so no row
        // shrinks while all of them expand.
        return animated.height < previous ? Scale{previous} : animated;
    }
    return Scale{kRowHeight};
}

} // namespace

Result LayOut(const Input& input) {
    Result result;
    int cursor = kFirstRowTop;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        const auto i = static_cast<size_t>(slot);
        // A hidden row takes no height; its rectangles keep the full scale and are never used.
        const Scale scale = input.shown[i] ? RowScale(input, slot) : Scale{kRowHeight};
        const int height = input.shown[i] ? scale.height : 0;
        result.rows[i] = QRect(0, cursor, 300, height);
        result.thumbnails[i] = QRect(kThumbnailLeft, cursor, kThumbnailWidth, scale.Of(kThumbnailHeight));
        const QSize title = input.titleSizes[i];
        // A title wider than the space before the button is cut to that space, and its height
        // scales with the row.
        result.titles[i] = QRect(kTitleLeft, cursor, std::min(title.width(), kTitleRight - kTitleLeft),
                                 scale.Of(title.height()));
        result.hideButtons[i] = QRect(kButtonLeft, cursor, kButtonSize, scale.Of(kButtonSize));
        cursor += height;
    }
    result.showAllLink = QRect(QPoint(kLinkLeft, cursor), input.showAllSize);
    // The links are followed by gaps of 8 and 10 pixels. With eight full rows the rows end at 29 +
    // 8*53 = 453, so showAllLink starts at y = 453.
    cursor += input.showAllSize.height() + 8;
    result.hideAllLink = QRect(QPoint(kLinkLeft, cursor), input.hideAllSize);
    cursor += input.hideAllSize.height() + 10;
    result.contentHeight = cursor;
    return result;
}

} // namespace NuvoraLayout
