#pragma once

#include <cstddef>
#include <limits>
#include <string>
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
