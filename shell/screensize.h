#pragma once

#include "screenlayout.h"

#include <string>

// Reads "WxH" (each side 1 to 65535) into width and height; false when the text is not that.
bool ParseScreenSize(const std::string& text, int& width, int& height);

// Reads monitors written "WxH+X+Y" and separated by commas into layout, named "1", "2"... in the
// order given (the first is the primary). Each side is 1 to 65535; X and Y are -65535 to 65535, a
// negative one written with '-' in place of '+' ("1280x1024-1280+0"). False when the text is not that.
bool ParseMonitorLayout(const std::string& text, ScreenLayout& layout);

// The monitors Qt reports, in device pixels: the primary screen first, the others from left to right
// and top to bottom. Needs the application object; empty when there is no screen.
ScreenLayout LayoutOfScreens();

// LayoutOfScreens of the desktop session, for a program that has no application object yet; false
// with the reason in error when no display can be reached.
bool ReadDesktopLayout(ScreenLayout& layout, std::string& error);
