#pragma once

#include <string>

// The text as one tab-separated output field: backslash, tab, line feed and carriage return are
// written as \\, \t, \n and \r, so that one record stays on one line whatever its texts hold.
std::string OutputField(const std::string& text);
