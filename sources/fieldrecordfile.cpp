#include "fieldrecordfile.h"

#include "ctbkxmldata.h"
#include "folderpaths.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

const char kFileHeader[] = "<FileInfo>\n\t<Version>1.0</Version>\n</FileInfo>\n";

} // namespace

bool ReadFieldRecords(const std::string& path, const char* recordName, std::vector<NamedFields>& records) {
    records.clear();
    std::error_code error;
    if (fs::symlink_status(path, error).type() == fs::file_type::not_found)
        return true;
    CTBKXMLData root;
    bool whole = false;
    root.Load(path, &whole);
    if (root.GetChildCount() < 2)
        return false;
    const CTBKXMLData* list = root.GetChild(1);
    for (size_t i = 0; i < list->GetChildCount(); ++i) {
        const CTBKXMLData* record = list->GetChild(i);
        if (record->GetName() != recordName)
            continue;
        NamedFields fields;
        for (size_t f = 0; f < record->GetChildCount(); ++f) {
            const CTBKXMLData* field = record->GetChild(f);
            if (field->GetChildCount() == 0)
                fields.emplace_back(field->GetName(), field->GetText());
        }
        records.push_back(std::move(fields));
    }
    return whole;
}

bool WriteFieldRecords(const std::string& path, const char* listName, const char* recordName,
                       const std::vector<NamedFields>& records) {
    if (!CreateFolder(fs::path(path).parent_path().string()))
        return false;
    CTBKXMLData root;
    CTBKXMLData* list = root.AddChild(listName, "");
    for (const NamedFields& fields : records) {
        CTBKXMLData* record = list->AddChild(recordName, "");
        for (const auto& [name, text] : fields)
            record->AddChild(name, text);
    }
    return root.Save(path, kFileHeader);
}

std::string FieldText(const NamedFields& fields, const char* name) {
    for (const auto& [field, text] : fields) {
        if (field == name)
            return text;
    }
    return {};
}
