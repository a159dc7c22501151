/*
 * Stores lists of records in a data file and reads them back, each record an element whose child
 * elements are named text fields. Both directions go through CTBKXMLData; FieldText then looks a
 * field up by name in one loaded record.
 */
#include "fieldrecordfile.h"

#include "ctbkxmldata.h"
#include "datafilerecords.h"
#include "folderpaths.h"

#include <filesystem>

namespace fs = std::filesystem;

bool ReadFieldRecords(const std::string& path, const char* recordName, std::vector<NamedFields>& records) {
    records.clear();
    return ForEachDataFileRecord(path, recordName, [&records](const CTBKXMLData& record) {
        NamedFields fields;
        for (size_t f = 0; f < record.GetChildCount(); ++f) {
            const CTBKXMLData* field = record.GetChild(f);
            // Only children without children of their own become fields; nested structure is
            // skipped.
            if (field->GetChildCount() == 0)
                fields.emplace_back(field->GetName(), field->GetText());
        }
        records.push_back(std::move(fields));
    });
}

bool WriteFieldRecords(const std::string& path, const char* listName, const char* recordName,
                       const std::vector<NamedFields>& records) {
    // The parent folder is created first; if that fails, nothing is written and false is returned.
    if (!CreateFolder(fs::path(path).parent_path().string()))
        return false;
    CTBKXMLData root;
    CTBKXMLData* list = root.AddChild(listName, "");
    for (const NamedFields& fields : records) {
        CTBKXMLData* record = list->AddChild(recordName, "");
        for (const auto& [name, text] : fields)
            record->AddChild(name, text);
    }
    return root.Save(path, kDataFileHeader);
}

std::string FieldText(const NamedFields& fields, const char* name) {
    // The first field with the name wins, and a missing field gives an empty string, the same as
    // an empty one.
    for (const auto& [field, text] : fields) {
        if (field == name)
            return text;
    }
    return {};
}
