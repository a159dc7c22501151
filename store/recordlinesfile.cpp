#include "recordlinesfile.h"

#include "atomicfile.h"
#include "outputfield.h"
#include "regularfile.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <string_view>

namespace {

// Far more than the records these files keep, small enough to read at once.
constexpr off_t kMaxFileSize = 16 * 1024 * 1024;
// What a record line reader reads at once: small, so that a reader wanting only the first
// records of a large file reads little more than those.
constexpr size_t kBlock = 64 * 1024;
// A line this long is no line of these files: the rest is damaged.
constexpr size_t kMaxLine = 1024 * 1024;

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

// Appends field as OutputField writes it, after a tab unless it is the first of its line.
void AppendField(std::string& text, std::string_view field, bool first) {
    if (!first)
        text += '\t';
    AppendOutputField(text, field);
}

} // namespace

RecordLineReader::RecordLineReader(const std::string& path, const std::string& header) {
    off_t size = 0;
    m_fd = OpenRegularFile(path, size);
    std::string_view line;
    m_headed = m_fd >= 0 && NextLine(line) && line == header;
    m_ended = !m_headed;
}

RecordLineReader::~RecordLineReader() {
    if (m_fd >= 0)
        ::close(m_fd);
}

bool RecordLineReader::Next(FieldRecord& record) {
    std::string_view line;
    m_ended = m_ended || !NextLine(line) || !ReadRecord(line, record);
    return !m_ended;
}

bool RecordLineReader::NextLine(std::string_view& line) {
    for (;;) {
        const std::string_view text = std::string_view(m_buffer).substr(m_start);
        const size_t end = text.find('\n');
        if (end != std::string_view::npos) {
            line = text.substr(0, end);
            m_start += end + 1;
            return true;
        }
        m_buffer.erase(0, m_start);
        m_start = 0;
        if (m_buffer.size() >= kMaxLine)
            return false;
        const size_t used = m_buffer.size();
        m_buffer.resize(used + kBlock);
        ssize_t got;
        do
            got = ::read(m_fd, m_buffer.data() + used, kBlock);
        while (got < 0 && errno == EINTR);
        m_buffer.resize(used + static_cast<size_t>(std::max<ssize_t>(got, 0)));
        if (got <= 0)
            return false;
    }
}

bool ForEachRecordLine(const std::string& path, const std::string& header,
                       const std::function<bool(FieldRecord&)>& take) {
    RecordLineReader reader(path, header);
    FieldRecord record;
    while (reader.Next(record) && take(record)) {
    }
    return reader.Headed();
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
