#include "outputfield.h"

std::string OutputField(const std::string& text) {
    if (text.find_first_of("\\\t\n\r") == std::string::npos)
        return text;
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

bool ReadOutputField(std::string_view field, std::string& text) {
    // Most fields hold none of the escaped characters.
    if (field.find_first_of("\\\t\n\r") == std::string_view::npos) {
        text.assign(field);
        return true;
    }
    text.clear();
    text.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\t' || c == '\n' || c == '\r')
            return false;
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++i == field.size())
            return false;
        switch (field[i]) {
        case '\\':
            text += '\\';
            break;
        case 't':
            text += '\t';
            break;
        case 'n':
            text += '\n';
            break;
        case 'r':
            text += '\r';
            break;
        default:
            return false;
        }
    }
    return true;
}
