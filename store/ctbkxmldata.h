#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An element of the program's small XML subset: a name and either child elements or a text.
// A document is an element with an empty name whose children are the top-level elements.
// There are no attributes, comments or CDATA; one leading XML declaration is skipped. The only
// escapes are "&lt;", "&gt;" and "&amp;": names and texts holding '<' or '>' are written with
// them, and '&' becomes "&amp;" only where it would otherwise read back as one of the three.
class CTBKXMLData {
public:
    CTBKXMLData() = default;
    CTBKXMLData(const CTBKXMLData&) = delete;
    CTBKXMLData& operator=(const CTBKXMLData&) = delete;

    // Appends a child; the returned element is owned by this one.
    CTBKXMLData* AddChild(const std::string& name, const std::string& text);

    const std::string& GetName() const { return m_name; }
    const std::string& GetText() const { return m_text; }
    size_t GetChildCount() const { return m_children.size(); }
    // index must be below GetChildCount().
    CTBKXMLData* GetChild(size_t index) const { return m_children[index].get(); }

    // Parses the file into this (fresh) element; content after a NUL byte is ignored. False when
    // the file cannot be read (a file that is not regular is not even opened) or its XML
    // declaration is not closed; malformed content otherwise shows only as missing elements.
    // whole, when given, tells whether the file was read and parsed to its end without a fault.
    bool Load(const std::string& path, bool* whole = nullptr);
    // Load, but each child of the second top-level element (the records of a data file) is handed
    // to onRecord as soon as it is parsed, in file order, and not kept: a file of a hundred thousand
    // records never stands in memory as a whole tree. The second element is then kept without its
    // children (and not at all when a cut left its closing tag out).
    bool LoadRecords(const std::string& path, const std::function<void(const CTBKXMLData&)>& onRecord,
                     bool* whole = nullptr);
    // Writes this element as a document, starting with header (or an XML declaration when header
    // is empty). The file is replaced atomically; false when it cannot be written.
    bool Save(const std::string& path, const std::string& header) const;

    // Skips a leading XML declaration and parses the rest into this element. False only when a
    // declaration has no "?>". A document cut short keeps its complete elements: a top-level
    // element whose closing tag is missing is kept with the complete elements inside it, if any.
    // whole, when given, tells whether the text parsed without a fault.
    bool ParseDocument(std::string_view text, bool* whole = nullptr);
    // Names this element and parses content into its children or text; false on malformed
    // content, keeping whatever was parsed before the fault.
    bool ParseElement(std::string_view content, const std::string& name);
    // The element's text form, indented by depth tab characters.
    std::string Serialize(int depth) const;

    // Elements nested deeper than this are kept without their content.
    static constexpr int kMaxDepth = 64;
    // One parse creates at most this many elements; the rest of the input is left unread.
    static constexpr size_t kMaxElements = 1000000;

private:
    using RecordHandler = std::function<void(const CTBKXMLData&)>;

    bool Read(const std::string& path, bool* whole, const RecordHandler* records);
    // ParseDocument, the records handed out when given (see LoadRecords).
    bool ParseDocumentHandingOut(std::string_view text, bool* whole, const RecordHandler* records);
    // cut: content runs to the end of a document that may have been cut short (see ParseDocument).
    // records: given to the document, it goes to its second element, which hands its children to it.
    bool ParseElementAt(std::string_view content, std::string name, int depth, size_t& elementsLeft,
                        bool cut = false, const RecordHandler* records = nullptr);
    // Adds the element whose closing tag a cut removed, when it holds complete elements.
    void AddCutElement(std::string_view content, std::string name, int depth, size_t& elementsLeft,
                       const RecordHandler* records = nullptr);
    // With records, the element's last child goes to it instead of staying.
    void HandOutLastChild(const RecordHandler* records);
    void SerializeInto(std::string& out, int depth) const;

    std::string m_name;
    std::string m_text;
    std::vector<std::unique_ptr<CTBKXMLData>> m_children;
};
