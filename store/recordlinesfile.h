#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

// A small text file of the program's own: a first line naming what the file holds and its version,
// then one record a line, its fields separated by tabs and written as OutputField writes them.
using FieldRecord = std::vector<std::string>;

// The records of the file at path when its first line is header and every record reads whole.
// False for a missing, unreadable, oversized or damaged file; records is then empty. A line of more
// than maxFields fields is left out, read no further than that.
bool ReadRecordLinesFile(const std::string& path, const std::string& header,
                         std::vector<FieldRecord>& records,
                         size_t maxFields = std::numeric_limits<size_t>::max());

// Replaces the file at path with header and records, atomically (WriteFileAtomically).
bool WriteRecordLinesFile(const std::string& path, const std::string& header,
                          const std::vector<FieldRecord>& records);

// Reads the file at path record by record without holding it whole, so that its size sets no
// limit: take is handed each record in turn (the same vector, refilled) and returns false to stop.
// A damaged line, or a last line cut short, ends the reading there: what came before it counts.
// False when the file is missing, unreadable or does not start with header; nothing is handed then.
bool ForEachRecordLine(const std::string& path, const std::string& header,
                       const std::function<bool(FieldRecord&)>& take);

// The records of a file one at a time, as ForEachRecordLine hands them, read a block at a time as
// they are asked for: a reader wanting only the first records of a large file reads little more.
class RecordLineReader {
public:
    RecordLineReader(const std::string& path, const std::string& header);
    ~RecordLineReader();
    RecordLineReader(const RecordLineReader&) = delete;
    RecordLineReader& operator=(const RecordLineReader&) = delete;

    // Whether the file could be read and starts with header.
    bool Headed() const { return m_headed; }
    // Refills record with the next record: false at the end, at a last line cut short, at a
    // damaged line or when reading failed, and from then on.
    bool Next(FieldRecord& record);

private:
    bool NextLine(std::string_view& line);

    int m_fd = -1;
    bool m_headed = false;
    bool m_ended = false;
    // Read and not yet handed from m_start on.
    std::string m_buffer;
    size_t m_start = 0;
};

// Appends one record of fields, as a line, to text.
void AppendRecordLine(std::string& text, std::initializer_list<std::string_view> fields);
