/*
 * Reads and writes a profile's credits as records of named fields, one record per credit, and
 * answers lookups by path, address and hash over the loaded list. Load and Save both use kFields,
 * so they map the same field names to the same PictureCredit members. A field missing from a
 * record loads as an empty string.
 */
#include "creditlist.h"

#include "fieldrecordfile.h"

#include <algorithm>

namespace {

// The fields of a credit record, in the order they are written.
struct CreditField {
    const char* name;
    std::string PictureCredit::*member;
};

// Load and Save both walk this table, so a field added here is read and written with no other
// change. The order here is the order in which each record's fields are written.
constexpr CreditField kFields[] = {
    {"Path", &PictureCredit::Path},       {"Source", &PictureCredit::Source},
    {"Title", &PictureCredit::Title},     {"Author", &PictureCredit::Author},
    {"Licence", &PictureCredit::Licence}, {"Page", &PictureCredit::Page},
    {"Address", &PictureCredit::Address}, {"Hash", &PictureCredit::Hash},
    {"Fetched", &PictureCredit::Fetched},
};

} // namespace

bool CreditList::Load(const std::string& path) {
    // Cleared before reading, so a failed read leaves the list empty rather than half filled.
    m_credits.clear();
    std::vector<NamedFields> records;
    if (!ReadFieldRecords(path, "Credit", records))
        return false;
    for (const NamedFields& fields : records) {
        PictureCredit credit;
        for (const CreditField& field : kFields)
            credit.*field.member = FieldText(fields, field.name);
        m_credits.push_back(std::move(credit));
    }
    return true;
}

bool CreditList::Save(const std::string& path) const {
    std::vector<NamedFields> records;
    for (const PictureCredit& credit : m_credits) {
        NamedFields fields;
        for (const CreditField& field : kFields)
            fields.emplace_back(field.name, credit.*field.member);
        records.push_back(std::move(fields));
    }
    return WriteFieldRecords(path, "Credits", "Credit", records);
}

const PictureCredit* CreditList::ForPath(const std::string& path) const {
    // An empty path gives nullptr before any search, so a credit stored with an empty Path is
    // never found by it.
    if (path.empty())
        return nullptr;
    auto it = std::find_if(m_credits.begin(), m_credits.end(),
                           [&](const PictureCredit& credit) { return credit.Path == path; });
    return it == m_credits.end() ? nullptr : &*it;
}

bool CreditList::HasAddress(const std::string& address) const {
    return std::any_of(m_credits.begin(), m_credits.end(),
                       [&](const PictureCredit& credit) { return credit.Address == address; });
}

bool CreditList::HasHash(const std::string& hash) const {
    return std::any_of(m_credits.begin(), m_credits.end(),
                       [&](const PictureCredit& credit) { return credit.Hash == hash; });
}
