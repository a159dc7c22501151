/*
 * Keeps a profile's online sources as an ordered vector, read from and written to a field-record
 * file in which each source is one "Source" record of named text fields. Load rebuilds the list
 * from scratch and skips records it cannot use. Save writes every field back as text, so Keep and
 * Interval are stored as decimal numbers and LastFailed as "Yes" or "No". Find is the name lookup
 * that Load and Add both use to keep names unique.
 */
#include "sourcelist.h"

#include "fieldrecordfile.h"

#include <algorithm>
#include <charconv>

namespace {

// Accepts only a whole, non-negative decimal: "12" gives 12, while "12x", "-3", "" or a number too
// large for int give fallback.
int ParseCount(const std::string& text, int fallback) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && value >= 0 ? value : fallback;
}

} // namespace

bool SourceList::Load(const std::string& path) {
    // Cleared first, so a read that fails leaves the list empty rather than holding the previous
    // sources.
    m_sources.clear();
    std::vector<NamedFields> records;
    const bool whole = ReadFieldRecords(path, "Source", records);
    if (!whole)
        return false;
    for (const NamedFields& fields : records) {
        OnlineSource source;
        source.Name = FieldText(fields, "Name");
        const std::optional<SourceKind> kind = SourceKindFromWord(FieldText(fields, "Kind"));
        // A record with an unknown kind, an invalid name or a name already loaded is skipped, so
        // the first record with a given name wins.
        if (!kind || !IsValidSourceName(source.Name) || Find(source.Name))
            continue;
        source.Kind = *kind;
        source.Address = FieldText(fields, "Address");
        source.Category = FieldText(fields, "Category");
        // A missing or malformed count keeps the OnlineSource default.
        source.Keep = ParseCount(FieldText(fields, "Keep"), source.Keep);
        // The interval is at least one day: "0" gives 0 from ParseCount, and max then makes it 1.
        source.IntervalDays = std::max(1, ParseCount(FieldText(fields, "Interval"), source.IntervalDays));
        source.LastFetch = FieldText(fields, "LastFetch");
        source.LastResult = FieldText(fields, "LastResult");
        // Only the exact text "Yes" reads as failed; a missing field or any other text reads as
        // not failed.
        source.LastFailed = FieldText(fields, "LastFailed") == "Yes";
        m_sources.push_back(std::move(source));
    }
    return true;
}

bool SourceList::Save(const std::string& path) const {
    std::vector<NamedFields> records;
    for (const OnlineSource& source : m_sources) {
        records.push_back({{"Name", source.Name},
                           {"Kind", std::string(SourceKindWord(source.Kind))},
                           {"Address", source.Address},
                           {"Category", source.Category},
                           {"Keep", std::to_string(source.Keep)},
                           {"Interval", std::to_string(source.IntervalDays)},
                           {"LastFetch", source.LastFetch},
                           {"LastResult", source.LastResult},
                           {"LastFailed", source.LastFailed ? "Yes" : "No"}});
    }
    // The record name matches the one Load reads back.
    return WriteFieldRecords(path, "Sources", "Source", records);
}

OnlineSource* SourceList::Find(const std::string& name) {
    auto it = std::find_if(m_sources.begin(), m_sources.end(),
                           [&](const OnlineSource& source) { return source.Name == name; });
    return it == m_sources.end() ? nullptr : &*it;
}

const OnlineSource* SourceList::Find(const std::string& name) const {
    // Shares the non-const search; the found source is returned only as const.
    return const_cast<SourceList*>(this)->Find(name);
}

bool SourceList::Add(const OnlineSource& source) {
    if (Find(source.Name))
        return false;
    m_sources.push_back(source);
    return true;
}

bool SourceList::Remove(const std::string& name) {
    // Removes every source of that name and returns true when at least one was removed.
    return std::erase_if(m_sources, [&](const OnlineSource& source) { return source.Name == name; }) > 0;
}
