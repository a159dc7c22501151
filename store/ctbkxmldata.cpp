/*
 * Reads, edits and writes a small XML-like tree of named nodes, each holding its text or owned
 * child nodes. Parsing is plain text search: a tag runs from '<' to the next '>', and an element
 * ends at the first later occurrence of its exact closing tag. A shared element budget and a depth
 * limit bound the work, and a document cut short keeps its complete elements. With a record
 * handler the second top-level element's children are handed out one by one and dropped instead of
 * kept.
 */
#include "ctbkxmldata.h"

#include "atomicfile.h"
#include "regularfile.h"

#include <cctype>
#include <cstring>

namespace {

constexpr std::string_view kDefaultHeader = "<?xml version=\"1.0\"?>\n";

// Data files hold a few hundred records; anything far larger is not one of ours.
constexpr off_t kMaxFileSize = 64 * 1024 * 1024;

// Substring search in linear time even for long, repetitive needles (glibc's memmem is two-way).
size_t Find(std::string_view text, std::string_view needle, size_t from) {
    if (from > text.size())
        return std::string_view::npos;
    // A from equal to the size searches an empty range rather than returning npos.
    const void* hit = ::memmem(text.data() + from, text.size() - from, needle.data(), needle.size());
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : std::string_view::npos;
}

size_t Find(std::string_view text, char c, size_t from) {
    if (from >= text.size())
        return std::string_view::npos;
    const void* hit = std::memchr(text.data() + from, c, text.size() - from);
    return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : std::string_view::npos;
}

bool IsEscapeTail(std::string_view text) {
    return text.starts_with("lt;") || text.starts_with("gt;") || text.starts_with("amp;");
}

// '&' is escaped only before "lt;", "gt;" or "amp;", so text round-trips: "&lt;" is written as
// "&amp;lt;" and read back as "&lt;", while "a & b" is written unchanged.
std::string Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&' && IsEscapeTail(text.substr(i + 1)))
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string Unescape(std::string_view text) {
    // Most texts hold no escape at all.
    if (text.find('&') == std::string_view::npos)
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("&lt;")) {
            out += '<';
            // With the loop's own increment this skips all four characters of "&lt;".
            i += 3;
        } else if (rest.starts_with("&gt;")) {
            out += '>';
            i += 3;
        } else if (rest.starts_with("&amp;")) {
            out += '&';
            i += 4;
        } else {
            out += text[i];
        }
    }
    return out;
}

void TrimTrailing(std::string_view& text, char c) {
    while (!text.empty() && text.back() == c)
        text.remove_suffix(1);
}

// Leading spaces, then trailing runs of space, CR, LF, CR and space, in that order; tabs stay.
std::string_view TrimText(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    for (char c : {' ', '\r', '\n', '\r', ' '})
        TrimTrailing(text, c);
    return text;
}

} // namespace

// The child is owned through a unique_ptr, so the returned pointer stays valid while the vector
// grows, until the child is removed.
CTBKXMLData* CTBKXMLData::AddChild(const std::string& name, const std::string& text) {
    auto child = std::make_unique<CTBKXMLData>();
    child->m_name = name;
    child->m_text = text;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

bool CTBKXMLData::Load(const std::string& path, bool* whole) {
    return Read(path, whole, nullptr);
}

bool CTBKXMLData::LoadRecords(const std::string& path, const RecordHandler& onRecord, bool* whole) {
    return Read(path, whole, &onRecord);
}

bool CTBKXMLData::Read(const std::string& path, bool* whole, const RecordHandler* records) {
    if (whole)
        *whole = false;
    std::string content;
    if (!ReadRegularFile(path, content, kMaxFileSize))
        return false;
    std::string_view text(content);
    // Text after the first NUL is ignored and the result is reported as not whole.
    const size_t nul = Find(text, '\0', 0);
    if (nul != std::string_view::npos)
        text = text.substr(0, nul);
    bool parsedWhole = false;
    // False only when a declaration lacks its "?>".
    const bool loaded = ParseDocumentHandingOut(text, &parsedWhole, records);
    if (whole)
        *whole = parsedWhole && nul == std::string_view::npos;
    return loaded;
}

bool CTBKXMLData::Save(const std::string& path, const std::string& header) const {
    std::string out = header.empty() ? std::string(kDefaultHeader) : header;
    SerializeInto(out, 0);
    return WriteFileAtomically(path, out);
}

bool CTBKXMLData::ParseDocument(std::string_view text, bool* whole) {
    return ParseDocumentHandingOut(text, whole, nullptr);
}

bool CTBKXMLData::ParseDocumentHandingOut(std::string_view text, bool* whole, const RecordHandler* records) {
    if (whole)
        *whole = false;
    std::string_view content = text;
    if (const size_t declaration = Find(text, "<?xml", 0); declaration != std::string_view::npos) {
        const size_t end = Find(text, "?>", declaration);
        if (end == std::string_view::npos)
            return false;
        // Anything before the declaration is dropped with it.
        content = text.substr(end + 2);
    }
    // A malformed document keeps what was read before the fault; that is not a load failure.
    size_t elementsLeft = kMaxElements;
    // The budget is passed by reference through every level, capping elements in the whole tree.
    const bool parsed = ParseElementAt(content, std::string(), 0, elementsLeft, true, records);
    if (whole)
        *whole = parsed;
    return true;
}

bool CTBKXMLData::ParseElement(std::string_view content, const std::string& name) {
    size_t elementsLeft = kMaxElements;
    return ParseElementAt(content, name, 0, elementsLeft);
}

void CTBKXMLData::AddCutElement(std::string_view content, std::string name, int depth, size_t& elementsLeft,
                                const RecordHandler* records) {
    // The unfinished element takes one element from the budget and is parsed without cut handling,
    // so only one level is salvaged: "<list><item>1</item><item>2" keeps list with item 1. It is
    // kept only with at least one complete child, and its text is cleared.
    if (elementsLeft == 0)
        return;
    auto element = std::make_unique<CTBKXMLData>();
    --elementsLeft;
    element->ParseElementAt(content, std::move(name), depth, elementsLeft, false, records);
    if (!element->m_children.empty()) {
        element->m_text.clear();
        m_children.push_back(std::move(element));
    }
}

// Gives the handler the child just parsed, then drops it, so memory holds one record at a time.
void CTBKXMLData::HandOutLastChild(const RecordHandler* records) {
    if (!records || m_children.empty())
        return;
    (*records)(*m_children.back());
    m_children.pop_back();
}

bool CTBKXMLData::ParseElementAt(std::string_view content, std::string name, int depth, size_t& elementsLeft,
                                 bool cut, const RecordHandler* records) {
    m_name = std::move(name);
    // The document passes records on to its second element; that element hands out its children.
    const RecordHandler* ownRecords = depth == 1 ? records : nullptr;
    const auto childRecords = [&]() -> const RecordHandler* {
        // Called before AddChild, so a size of one means the element being added is the second at
        // the top level.
        return depth == 0 && m_children.size() == 1 ? records : nullptr;
    };
    // Checked before the depth limit, so an empty element past it still succeeds.
    if (content.empty())
        return true;
    // Past the depth limit the element stays empty instead of recursing further.
    if (depth > kMaxDepth)
        return false;
    size_t pos = 0;
    bool tagFound = true;
    bool closingFound = true;
    while (pos < content.size()) {
        // A '<' without a following '>' ends parsing as failed.
        if (!tagFound)
            return false;
        if (!closingFound)
            break;
        const size_t lt = Find(content, '<', pos);
        if (lt == std::string_view::npos) {
            // Only a leaf's text means anything; an element with children keeps none, so that
            // nested elements do not each copy their whole content.
            const std::string_view text = TrimText(content);
            // TrimText sees the whole content, but only a leaf gets here with no '<' in it.
            if (!text.empty() && m_children.empty())
                m_text = Unescape(text);
            return true;
        }
        // Once the budget is spent, any further tag fails the parse.
        if (elementsLeft == 0)
            return false;
        const size_t gt = Find(content, '>', lt);
        if (gt == std::string_view::npos) {
            tagFound = false;
            continue;
        }
        const std::string_view tag = content.substr(lt + 1, gt - lt - 1);
        if (tag.ends_with('/')) {
            std::string_view childName = tag.substr(0, tag.size() - 1);
            // The name is what precedes the slash, with trailing whitespace dropped.
            while (!childName.empty() && std::isspace(static_cast<unsigned char>(childName.back())))
                childName.remove_suffix(1);
            --elementsLeft;
            const RecordHandler* passed = childRecords();
            AddChild(std::string(), std::string())
                ->ParseElementAt({}, Unescape(childName), depth + 1, elementsLeft, false, passed);
            HandOutLastChild(ownRecords);
            pos = gt;
            continue;
        }
        std::string closingTag = "</";
        closingTag.append(tag);
        closingTag += '>';
        const size_t close = Find(content, closingTag, gt);
        if (close == std::string_view::npos) {
            closingFound = false;
            // A document cut short (a crash, a full disk) ends inside an element: its complete
            // elements are kept, the unfinished ones inside it are not. A stray closing tag is no
            // element.
            if (cut && !tag.starts_with('/')) {
                const size_t before = m_children.size();
                // Only the document level passes cut as true, so nested parses never salvage.
                AddCutElement(content.substr(gt + 1), Unescape(tag), depth + 1, elementsLeft, childRecords());
                if (m_children.size() > before)
                    HandOutLastChild(ownRecords);
            }
            continue;
        }
        // A malformed child keeps what it parsed; the parent goes on after its closing tag.
        --elementsLeft;
        const RecordHandler* passed = childRecords();
        AddChild(std::string(), std::string())
            ->ParseElementAt(content.substr(gt + 1, close - gt - 1), Unescape(tag), depth + 1, elementsLeft,
                             false, passed);
        HandOutLastChild(ownRecords);
        // The loop also ends when content is used up after a child, returning true without looking
        // for text.
        pos = close + closingTag.size();
    }
    return tagFound && closingFound;
}

std::string CTBKXMLData::Serialize(int depth) const {
    std::string out;
    SerializeInto(out, depth);
    return out;
}

void CTBKXMLData::SerializeInto(std::string& out, int depth) const {
    const std::string indent(static_cast<size_t>(depth), '\t');
    const std::string name = Escape(m_name);
    // A leaf is written on one line with its escaped text.
    if (m_children.empty()) {
        out += indent + '<' + name + '>' + Escape(m_text) + "</" + name + '>';
        return;
    }
    // A nameless node with children writes only its children, at its own depth, each ending a
    // line.
    if (m_name.empty()) {
        for (const auto& child : m_children) {
            child->SerializeInto(out, depth);
            out += '\n';
        }
        return;
    }
    out += indent + '<' + name + ">\n";
    for (const auto& child : m_children) {
        child->SerializeInto(out, depth + 1);
        out += '\n';
    }
    out += indent + "</" + name + '>';
}
