#pragma once

#include <functional>

// A screen-size reader for the main window that always reads width x height, so that a test does
// not depend on the screen of the platform it runs on.
inline std::function<bool(int& width, int& height)> FixedScreenSize(int width, int height) {
    return [width, height](int& readWidth, int& readHeight) {
        readWidth = width;
        readHeight = height;
        return true;
    };
}
