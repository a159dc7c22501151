#pragma once

#include <QRect>
#include <QSize>

#include <array>

// Where the new wallpapers window puts its eight rows and two links, as a pure function of the
// rows' states, so that the arithmetic can be checked with numbers.
namespace NuvoraLayout {

inline constexpr int kSlotCount = 8;
inline constexpr int kRowHeight = 53;
inline constexpr int kContentWidth = 305;

enum class Animation { None, HideOne, HideAll, ShowAll };

struct Input {
    std::array<bool, kSlotCount> shown{};
    // Each row's height from the previous layout.
    std::array<int, kSlotCount> previousRowHeights{};
    // Titles and links measured with the bold font.
    std::array<QSize, kSlotCount> titleSizes{};
    QSize showAllSize;
    QSize hideAllSize;
    Animation animation = Animation::None;
    int animatedSlot = -1;
    // The row height the animation has reached, 0 to 53.
    int animationHeight = 0;
};

struct Result {
    std::array<QRect, kSlotCount> rows;
    std::array<QRect, kSlotCount> thumbnails;
    std::array<QRect, kSlotCount> titles;
    std::array<QRect, kSlotCount> hideButtons;
    QRect showAllLink;
    QRect hideAllLink;
    int contentHeight = 0;
};

Result LayOut(const Input& input);

} // namespace NuvoraLayout
