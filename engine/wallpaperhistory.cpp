/*
 * Keeps a bounded list of what each wallpaper change showed, loaded from and saved to a
 * line-per-entry file through ReadRecordLinesFile and WriteRecordLinesFile. Each entry is
 * flattened to monitor, category and path for each monitor in turn, and every wallpaper read back
 * is typed WPT_File. Record appends and trims to kMaxEntries, StepBack trims from the end to reach
 * an earlier wallpaper, and Save writes the whole list; nothing reaches the file until Save is
 * called.
 */
#include "wallpaperhistory.h"

#include "monitorwallpapers.h"
#include "recordlinesfile.h"

#include <utility>

namespace {

// One line a change: monitor, category and path of each monitor, one after another.
const char kHeader[] = "Orviascape wallpaper history 1";
constexpr size_t kFieldsPerMonitor = 3;

bool SameWallpaper(const COVWallpaperPath& a, const COVWallpaperPath& b) {
    return a.Path == b.Path && a.Category == b.Category;
}

} // namespace

WallpaperHistory::WallpaperHistory(std::string path) : m_path(std::move(path)) {
    std::vector<FieldRecord> records;
    // An entry holds at most the monitors the program keeps wallpapers for; a longer line is damaged.
    if (m_path.empty() ||
        !ReadRecordLinesFile(m_path, kHeader, records, kMaxMonitorNames * kFieldsPerMonitor))
        return;
    for (const FieldRecord& record : records) {
        // A single malformed line discards the whole history rather than keeping part of it; a
        // line of 7 fields, say, is two monitors and a stray field.
        if (record.empty() || record.size() % kFieldsPerMonitor != 0) {
            m_entries.clear();
            return;
        }
        ShownSet shown;
        for (size_t i = 0; i < record.size(); i += kFieldsPerMonitor)
            shown.push_back({record[i], {WPT_File, record[i + 1], record[i + 2]}});
        m_entries.push_back(std::move(shown));
    }
    if (m_entries.size() > kMaxEntries)
        m_entries.erase(m_entries.begin(), m_entries.end() - kMaxEntries);
}

void WallpaperHistory::Record(ShownSet shown) {
    if (shown.empty() || shown.front().wallpaper.Path.empty())
        return;
    if (shown.size() > kMaxMonitorNames)
        shown.resize(kMaxMonitorNames);
    m_entries.push_back(std::move(shown));
    if (m_entries.size() > kMaxEntries)
        m_entries.erase(m_entries.begin(), m_entries.end() - kMaxEntries);
}

std::optional<ShownSet> WallpaperHistory::StepBack(const COVWallpaperPath& current,
                                                   const std::function<bool(const std::string&)>& exists) {
    size_t end = m_entries.size();
    while (end > 0) {
        const COVWallpaperPath& last = m_entries[end - 1].front().wallpaper;
        // Example: entries A, B, C with current C: C matches and is dropped, B exists so end stops
        // at 2, leaving A, B and returning B; were B's file gone, A would be returned.
        if (!SameWallpaper(last, current) && exists(last.Path))
            break;
        --end;
    }
    if (end == 0)
        return std::nullopt;
    m_entries.resize(end);
    return m_entries.back();
}

bool WallpaperHistory::Save() const {
    if (m_path.empty())
        return false;
    std::vector<FieldRecord> records;
    for (const ShownSet& shown : m_entries) {
        FieldRecord& record = records.emplace_back();
        for (const ShownWallpaper& monitor : shown) {
            record.push_back(monitor.monitor);
            record.push_back(monitor.wallpaper.Category);
            record.push_back(monitor.wallpaper.Path);
        }
    }
    return WriteRecordLinesFile(m_path, kHeader, records);
}
