#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The reading half of the program's small XML subset, carried by the plug-in for its feed: an
// element has a name and either child elements or a text; a document is an element with an empty
// name whose children are the top-level elements. One leading XML declaration is skipped; "&lt;",
// "&gt;" and "&amp;" are the only escapes.
class CTBKXMLData {
public:
    CTBKXMLData() = default;
    CTBKXMLData(const CTBKXMLData&) = delete;
    CTBKXMLData& operator=(const CTBKXMLData&) = delete;

    const std::string& GetName() const { return m_name; }
    const std::string& GetText() const { return m_text; }
    size_t GetChildCount() const { return m_children.size(); }
    // index must be below GetChildCount().
    const CTBKXMLData& GetChild(size_t index) const { return *m_children[index]; }

    // Parses the file into this (fresh) element; content after a NUL byte is ignored. False when
    // the file cannot be read or its XML declaration is not closed.
    bool Load(const std::string& path);
    // Skips a leading XML declaration and parses the rest; false only when it has no "?>".
    bool ParseDocument(std::string_view text);
    // Names this element and parses content into its children or text; false on malformed
    // content, keeping whatever was parsed before the fault.
    bool ParseElement(std::string_view content, const std::string& name);

    // A feed is untrusted input: deeper elements are kept empty, and one parse stops after this
    // many elements, so that a hostile document can neither exhaust the stack nor the memory.
    static constexpr int kMaxDepth = 64;
    static constexpr size_t kMaxElements = 100000;

private:
    bool Parse(std::string_view content, std::string name, int depth, size_t& elementsLeft);
    CTBKXMLData& NewChild();

    std::string m_name;
    std::string m_text;
    std::vector<std::unique_ptr<CTBKXMLData>> m_children;
};
