#pragma once

#include <string>
#include <string_view>

// Comparisons of UTF-8 texts without regard to case, by Unicode full case folding. Bytes that are
// not well-formed UTF-8 take part unchanged, so two different ill-formed texts never compare equal.

// True when a and b are the same text apart from letter case.
bool EqualsNoCase(std::string_view a, std::string_view b);

// Negative, zero or positive as a sorts before, together with or after b, ignoring letter case;
// folded texts are ordered by code point.
int CompareNoCase(std::string_view a, std::string_view b);

// The text as CompareNoCase sees it: two texts compare as their folded forms do byte by byte, so
// a long list is sorted faster by folding each text once.
std::string FoldCase(std::string_view text);
