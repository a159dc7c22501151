#include "recordlinesfile.h"

#include "atomicfile.h"
#include "outputfield.h"
#include "regularfile.h"

#include <unistd.h>

#include <cerrno>
#include <limits>
#include <string_view>

namespace {

// Far more than the records these files keep, small enough to read at once.
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;

// Refills record with the fields of line, reusing its strings; false for a damaged field. A line of
// more than maxFields fields stops there, with record holding one field more than maxFields.
bool ReadRecord(std::string_view line, FieldRecord& record,
                size_t maxFields = std::numeric_limits<size_t>::max()) {
    size_t count = 0;
    for (size_t start = 0;;) {
        if (count > maxFields) {
            record.resize(count);
            return true;
        }
        const size_t tab = line.find('\t', start);
        if (count == record.size())
            record.emplace_back();
        if (!ReadOutputField(line.substr(start, tab == std::string_view::npos ? tab : tab - start),
                             record[count++]))
            return false;
        if (tab == std::string_view::npos) {
            record.resize(count);
            return true;
        }
        start = tab + 1;
    }
}

// Reads the whole lines of fd in blocks of a mebibyte, handing each (without its line feed) to take
// until it returns false. A last line without its line feed is not handed, nor anything after a
// line longer than a block. False when reading failed.
bool ForEachLine(int fd, const std::function<bool(std::string_view)>& take) {
    constexpr size_t kBlock = 1 << 20;
    std::string buffer;
    size_t used = 0;
    for (;;) {
        buffer.resize(used + kBlock);
        const ssize_t got = ::read(fd, buffer.data() + used, kBlock);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got == 0;
        used += static_cast<size_t>(got);
        const std::string_view text(buffer.data(), used);
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string_view::npos; start = end + 1) {
            if (!take(text.substr(start, end - start)))
                return true;
        }
        buffer.erase(0, start);
        used -= start;
        // A line longer than a block is no line of these files: the rest is damaged.
        if (used >= kBlock)
            return true;
    }
}

// Appends field as OutputField writes it, after a tab unless it is the first of its line.
void AppendField(std::string& text, std::string_view field, bool first) {
    if (!first)
        text += '\t';
    AppendOutputField(text, field);
}

} // namespace

bool ForEachRecordLine(const std::string& path, const std::string& header,
                       const std::function<bool(FieldRecord&)>& take) {
    off_t size = 0;
    const int fd = OpenRegularFile(path, size);
    if (fd < 0)
        return false;
    bool headed = false;
    FieldRecord record;
    ForEachLine(fd, [&](std::string_view line) {
        if (!headed)
            return (headed = line == header);
        return ReadRecord(line, record) && take(record);
    });
    ::close(fd);
    return headed;
}

void AppendRecordLine(std::string& text, std::initializer_list<std::string_view> fields) {
    bool first = true;
    for (std::string_view field : fields) {
        AppendField(text, field, first);
        first = false;
    }
    text += '\n';
}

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
        for (size_t i = 0; i < record.size(); ++i)
            AppendField(text, record[i], i == 0);
        text += '\n';
    }
    return WriteFileAtomically(path, text);
}
