/*
 * Keeps the current profile's map from monitor name to category, with a changed flag so that only
 * an altered map is written back to the profile's monitor-categories file. ReadMonitorCategories
 * resets both; category renames and deletions reach the map through RenameMonitorCategory.
 * AdoptProgramWideMonitorCategories merges entries from the program settings into the profile.
 */
#include "covdatabase.h"

#include "datafilenames.h"
#include "nocase.h"
#include "recordlinesfile.h"
#include "settingshelpers.h"

#include <iterator>

namespace {

// One line a monitor: its name and its category.
const char kHeader[] = "Orviascape monitor categories 1";

} // namespace

std::string COVDatabase::GetMonitorCategory(const std::string& monitorName) const {
    const auto found = m_monitorCategories.find(monitorName);
    return found == m_monitorCategories.end() ? std::string() : found->second;
}

void COVDatabase::SetMonitorCategory(const std::string& monitorName, const std::string& category) {
    // Exact comparison, so a change in letter case alone marks the map changed; an empty category
    // removes the entry.
    if (GetMonitorCategory(monitorName) == category)
        return;
    if (category.empty())
        m_monitorCategories.erase(monitorName);
    else
        m_monitorCategories[monitorName] = category;
    m_monitorCategoriesChanged = true;
}

bool COVDatabase::SaveMonitorCategories() {
    // The flag stays set on a failed write, so a later call tries again.
    if (!m_monitorCategoriesChanged)
        return true;
    std::vector<FieldRecord> records;
    for (const auto& [monitor, category] : m_monitorCategories)
        records.push_back({monitor, category});
    if (!EnsureProfileFolder() ||
        !WriteRecordLinesFile(DataFilePath(kMonitorCategoriesFile), kHeader, records))
        return false;
    m_monitorCategoriesChanged = false;
    return true;
}

void COVDatabase::ReadMonitorCategories() {
    m_monitorCategories.clear();
    m_monitorCategoriesChanged = false;
    std::vector<FieldRecord> records;
    if (!ReadRecordLinesFile(DataFilePath(kMonitorCategoriesFile), kHeader, records))
        return;
    for (FieldRecord& record : records) {
        // Records without exactly two fields or with an empty category are dropped; a repeated
        // monitor keeps its last record.
        if (record.size() == 2 && !record[1].empty())
            m_monitorCategories[std::move(record[0])] = std::move(record[1]);
    }
}

void COVDatabase::RenameMonitorCategory(const std::string& oldName, const std::string& newName) {
    for (auto it = m_monitorCategories.begin(); it != m_monitorCategories.end();) {
        if (!EqualsNoCase(it->second, oldName)) {
            ++it;
            continue;
        }
        m_monitorCategoriesChanged = true;
        if (newName.empty()) {
            // erase gives the next entry, so the iterator is not advanced here.
            it = m_monitorCategories.erase(it);
        } else {
            it->second = newName;
            ++it;
        }
    }
}

void COVDatabase::AdoptProgramWideMonitorCategories(SettingsBackend& settings) {
    const std::map<std::string, std::string> programWide = ReadProgramWideMonitorCategories(settings);
    if (programWide.empty())
        return;
    for (const auto& [monitor, category] : programWide) {
        // emplace never overwrites, so a category the profile already holds wins over the
        // program-wide one.
        if (m_monitorCategories.emplace(monitor, category).second)
            m_monitorCategoriesChanged = true;
    }
    // Kept in the settings until the profile holds them, so that they are not lost.
    if (SaveMonitorCategories())
        RemoveProgramWideMonitorCategories(settings);
}
