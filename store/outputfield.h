#pragma once

#include <string>
#include <string_view>

// The text as one tab-separated output field: backslash, tab, line feed and carriage return are
// written as \\, \t, \n and \r, so that one record stays on one line whatever its texts hold.
std::string OutputField(const std::string& text);
// Appends the text to out as OutputField writes it.
void AppendOutputField(std::string& out, std::string_view text);

// The text of a field written by OutputField. False when the field holds a tab, a line break, or
// a backslash that starts none of the four escapes.
bool ReadOutputField(std::string_view field, std::string& text);
