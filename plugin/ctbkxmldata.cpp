#include "ctbkxmldata.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <utility>

namespace {

// The feed is read whole; the download that wrote it is bounded far below this.
constexpr std::streamsize kMaxFileSize = 16 * 1024 * 1024;

// memmem is linear even for long repetitive closing tags, which a naive search is not.
size_t Search(std::string_view text, std::string_view needle, size_t from) {
    if (from > text.size())
        return std::string_view::npos;
    const void* hit = ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : std::string_view::npos;
}

std::string Decode(std::string_view text) {
    static constexpr std::pair<std::string_view, char> kEscapes[] = {
        {"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}};
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        bool decoded = false;
        for (const auto& [escape, character] : kEscapes) {
            if (text.starts_with(escape)) {
                out += character;
                text.remove_prefix(escape.size());
                decoded = true;
                break;
            }
        }
        if (!decoded) {
            out += text.front();
            text.remove_prefix(1);
        }
    }
    return out;
}

// Leading spaces, then trailing runs of space, CR, LF, CR and space, in that order; tabs stay.
std::string_view Trimmed(std::string_view text) {
    while (text.starts_with(' '))
        text.remove_prefix(1);
    for (const char c : {' ', '\r', '\n', '\r', ' '}) {
        while (text.ends_with(c))
            text.remove_suffix(1);
    }
    return text;
}

} // namespace

bool CTBKXMLData::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::string content;
    char buffer[4096];
    while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
        content.append(buffer, static_cast<size_t>(file.gcount()));
        if (static_cast<std::streamsize>(content.size()) > kMaxFileSize)
            return false;
    }
    return ParseDocument(std::string_view(content.c_str()));
}

bool CTBKXMLData::ParseDocument(std::string_view text) {
    if (const size_t declaration = Search(text, "<?xml", 0); declaration != std::string_view::npos) {
        const size_t end = Search(text, "?>", declaration);
        if (end == std::string_view::npos)
            return false;
        text.remove_prefix(end + 2);
    }
    // Malformed content keeps what was read before the fault; that is not a failure to load.
    ParseElement(text, std::string());
    return true;
}

bool CTBKXMLData::ParseElement(std::string_view content, const std::string& name) {
    size_t elementsLeft = kMaxElements;
    return Parse(content, name, 0, elementsLeft);
}

CTBKXMLData& CTBKXMLData::NewChild() {
    m_children.push_back(std::make_unique<CTBKXMLData>());
    return *m_children.back();
}

bool CTBKXMLData::Parse(std::string_view content, std::string name, int depth, size_t& elementsLeft) {
    m_name = std::move(name);
    if (content.empty())
        return true;
    if (depth > kMaxDepth)
        return false;
    size_t pos = 0;
    while (pos < content.size()) {
        const size_t lt = content.find('<', pos);
        if (lt == std::string_view::npos) {
            // Text between child elements means nothing; only a leaf keeps its text.
            const std::string_view text = Trimmed(content);
            if (!text.empty() && m_children.empty())
                m_text = Decode(text);
            return true;
        }
        const size_t gt = content.find('>', lt);
        if (gt == std::string_view::npos || elementsLeft == 0)
            return false;
        --elementsLeft;
        const std::string_view tag = content.substr(lt + 1, gt - lt - 1);
        if (tag.ends_with('/')) {
            std::string_view childName = tag.substr(0, tag.size() - 1);
            while (!childName.empty() && std::isspace(static_cast<unsigned char>(childName.back())))
                childName.remove_suffix(1);
            NewChild().Parse({}, Decode(childName), depth + 1, elementsLeft);
            pos = gt;
            continue;
        }
        const std::string closingTag = "</" + std::string(tag) + ">";
        const size_t close = Search(content, closingTag, gt);
        if (close == std::string_view::npos)
            return false;
        // A malformed child keeps what it parsed; the parent goes on after its closing tag.
        NewChild().Parse(content.substr(gt + 1, close - gt - 1), Decode(tag), depth + 1, elementsLeft);
        pos = close + closingTag.size();
    }
    return true;
}
