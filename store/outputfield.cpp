#include "outputfield.h"

namespace {

// Whether the text holds a character that is written escaped. Every byte is looked at, without
// stopping at the first found, so that the compiler can look at many at once.
bool HoldsEscaped(std::string_view text) {
    bool found = false;
    for (const char c : text)
        found |= (c == '\\') | (c == '\t') | (c == '\n') | (c == '\r');
    return found;
}

} // namespace

std::string OutputField(const std::string& text) {
    std::string out;
    AppendOutputField(out, text);
    return out;
}

void AppendOutputField(std::string& out, std::string_view text) {
    // Most texts hold none of the escaped characters.
    if (!HoldsEscaped(text)) {
        out += text;
        return;
    }
    out.reserve(out.size() + text.size() + 8);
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
}

bool ReadOutputField(std::string_view field, std::string& text) {
    // Most fields hold none of the escaped characters.
    if (!HoldsEscaped(field)) {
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
