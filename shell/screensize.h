#pragma once

#include <string>

// Reads "WxH" (each side 1 to 65535) into width and height; false when the text is not that.
bool ParseScreenSize(const std::string& text, int& width, int& height);

// The size in device pixels of the primary screen of the desktop session; false with the reason in
// error when no display can be reached.
bool ReadPrimaryScreenSize(int& width, int& height, std::string& error);
