#pragma once

#include <cstdint>
#include <string>

// Colours as a category's BackgroundColor stores them: a 32-bit value with red in the low byte, green
// in the second and blue in the third, written as a decimal number.

// Decimal text as a colour value: leading blanks and a sign allowed, then the leading digits; no
// digits gives 0. Values past the 32-bit range saturate, as the C library does.
uint32_t ColourFromText(const std::string& text);
// The decimal text of a colour value.
std::string ColourToText(uint32_t colour);
