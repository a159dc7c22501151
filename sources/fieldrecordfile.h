#pragma once

#include <string>
#include <utility>
#include <vector>

// A record of a data file: its fields in order, each a name and a text.
using NamedFields = std::vector<std::pair<std::string, std::string>>;

// The records named recordName of the data file at path, in the form of the collection's own
// files (Categories.dat ...): a FileInfo element, then one element holding the records. True with no
// records when nothing stands at path; false when the file exists but cannot be read whole.
bool ReadFieldRecords(const std::string& path, const char* recordName, std::vector<NamedFields>& records);

// Writes records as that form, atomically; false when the file cannot be written (it is then
// unchanged). The folder is created when missing.
bool WriteFieldRecords(const std::string& path, const char* listName, const char* recordName,
                       const std::vector<NamedFields>& records);

// The text of the field called name, or empty.
std::string FieldText(const NamedFields& fields, const char* name);
