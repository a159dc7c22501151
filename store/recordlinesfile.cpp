#include "recordlinesfile.h"

#include "atomicfile.h"
#include "outputfield.h"
#include "regularfile.h"

#include <string_view>

namespace {

// Far more than the records these files keep, small enough to read at once.
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;

// Reads the fields of line into record; false for a damaged field. A line of more than maxFields
// fields stops there, with record holding one field more than maxFields.
bool ReadRecord(std::string_view line, FieldRecord& record, size_t maxFields) {
    for (size_t start = 0;;) {
        if (record.size() > maxFields)
            return true;
        const size_t tab = line.find('\t', start);
        std::string field;
        if (!ReadOutputField(line.substr(start, tab == std::string_view::npos ? tab : tab - start), field))
            return false;
        record.push_back(std::move(field));
        if (tab == std::string_view::npos)
            return true;
        start = tab + 1;
    }
}

} // namespace

bool ReadRecordLinesFile(const std::string& path, const std::string& header,
                         std::vector<FieldRecord>& records, size_t maxFields) {
    records.clear();
    std::string content;
    if (!ReadRegularFile(path, content, kMaxFileSize))
        return false;
    const std::string_view text(content);
    size_t start = text.find('\n');
    if (start == std::string_view::npos || text.substr(0, start) != header)
        return false;
    for (++start; start < text.size();) {
        const size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // A last line without its line feed was cut short.
            records.clear();
            return false;
        }
        FieldRecord record;
        if (!ReadRecord(text.substr(start, end - start), record, maxFields)) {
            records.clear();
            return false;
        }
        if (record.size() <= maxFields)
            records.push_back(std::move(record));
        start = end + 1;
    }
    return true;
}

bool WriteRecordLinesFile(const std::string& path, const std::string& header,
                          const std::vector<FieldRecord>& records) {
    std::string text = header + '\n';
    for (const FieldRecord& record : records) {
        for (size_t i = 0; i < record.size(); ++i) {
            if (i > 0)
                text += '\t';
            text += OutputField(record[i]);
        }
        text += '\n';
    }
    return WriteFileAtomically(path, text);
}
