/*
 * Escapes one text for a tab-separated output record: backslashes are doubled, and tab, line feed
 * and carriage return become two-character escapes.
 */
#include "outputfield.h"

std::string OutputField(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}
