/*
 * The constructor loads the file into m_entries. Find hands out an entry whose identity and times
 * still match and marks it used. Store adds a freshly read folder and marks the file for writing.
 * Save drops every entry neither found nor stored, then rewrites the file with the settled
 * entries. Loaded entries count as settled.
 */
#include "folderwalkcache.h"

#include "atomicfile.h"
#include "recordlinesfile.h"

#include <charconv>
#include <ctime>
#include <utility>

namespace {

// A folder's record, then one record for each of its subfolders and pictures.
const char kHeader[] = "Orviascape folder walk cache 1";
// A folder record has eight fields: tag, path, device, inode, modification and status-change
// nanoseconds, subfolder count and picture count. A sub or pic record holds its tag and one name.
const char kFolder[] = "folder";
const char kSubfolder[] = "sub";
const char kPicture[] = "pic";

// Far more than the ticks of any file system's clock: a folder changed this close to the moment
// it was read may change again without its times showing it.
constexpr int64_t kSettleNanoseconds = 2'000'000'000;

// Whole nanoseconds, so times compare exactly; 5 s and 7 ns give 5000000007.
int64_t Nanoseconds(const struct timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// True only when the whole text is a number that fits Number, so "12x", an empty text or a value
// out of range fails.
template <typename Number> bool ParseNumber(const std::string& text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

} // namespace

FolderWalkCache::FolderWalkCache(std::string path) : m_path(std::move(path)) {
    Load();
}

void FolderWalkCache::Load() {
    // A folder's record counts only with all the records it announces.
    std::string folderPath;
    Entry entry;
    std::vector<std::string> images;
    size_t subfolders = 0, pictures = 0;
    // Keeps the pending folder only when its path parsed and the announced counts match the
    // records read, then resets. A later record for the same path replaces an earlier one.
    const auto finish = [&] {
        if (!folderPath.empty() && entry.folder.subfolders.size() == subfolders &&
            images.size() == pictures) {
            entry.folder.images = std::make_shared<const std::vector<std::string>>(std::move(images));
            entry.settled = true;
            m_entries.insert_or_assign(std::move(folderPath), std::move(entry));
        }
        folderPath.clear();
        entry = Entry();
        images.clear();
    };
    ForEachRecordLine(m_path, kHeader, [&](FieldRecord& record) {
        if (record.size() == 8 && record[0] == kFolder) {
            finish();
            // On a failed parse folderPath stays empty, so the folder's following records are
            // rejected and nothing of it is kept.
            if (!ParseNumber(record[2], entry.device) || !ParseNumber(record[3], entry.inode) ||
                !ParseNumber(record[4], entry.modified) || !ParseNumber(record[5], entry.changed) ||
                !ParseNumber(record[6], subfolders) || !ParseNumber(record[7], pictures) || record[1].empty())
                return false;
            folderPath = std::move(record[1]);
            return true;
        }
        if (record.size() != 2 || folderPath.empty())
            return false;
        if (record[0] == kSubfolder && entry.folder.subfolders.size() < subfolders)
            entry.folder.subfolders.push_back(std::move(record[1]));
        else if (record[0] == kPicture && images.size() < pictures)
            images.push_back(std::move(record[1]));
        else
            return false;
        return true;
    });
    finish();
}

const WalkedFolder* FolderWalkCache::Find(const std::string& folder, const struct stat& info) {
    const auto found = m_entries.find(folder);
    if (found == m_entries.end())
        return nullptr;
    Entry& entry = found->second;
    // Entries stored unsettled are never handed out, so such a folder is read again.
    if (!entry.settled || entry.device != info.st_dev || entry.inode != info.st_ino ||
        entry.modified != Nanoseconds(info.st_mtim) || entry.changed != Nanoseconds(info.st_ctim))
        return nullptr;
    entry.used = true;
    return &entry.folder;
}

const WalkedFolder& FolderWalkCache::Store(const std::string& folder, const struct stat& info,
                                           WalkedFolder entries) {
    struct timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    // Example: a Store at 100 s marks a folder modified at 97.5 s settled, and one modified at 99
    // s not.
    const int64_t settledBefore = Nanoseconds(now) - kSettleNanoseconds;
    // used starts true so a stored folder survives the next Save.
    Entry entry{static_cast<uint64_t>(info.st_dev),
                static_cast<uint64_t>(info.st_ino),
                Nanoseconds(info.st_mtim),
                Nanoseconds(info.st_ctim),
                false,
                true,
                std::move(entries)};
    // Only the entry list needs settled times: a change of permissions within the same tick
    // as the reading, the one change that shows in the status time alone, is left to chance.
    entry.settled = entry.modified < settledBefore;
    ++m_foldersRead;
    m_stored = true;
    return m_entries.insert_or_assign(folder, std::move(entry)).first->second.folder;
}

bool FolderWalkCache::Save() {
    // Erasing an entry that was not asked for also forces a write.
    bool changed = std::exchange(m_stored, false);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.used) {
            ++it;
            continue;
        }
        it = m_entries.erase(it);
        changed = true;
    }
    // An empty path never writes, though unused entries are still dropped.
    if (m_path.empty() || !changed)
        return true;
    std::string text = std::string(kHeader) + '\n';
    for (auto& [path, entry] : m_entries) {
        // Used marks restart for the next round. Unsettled entries stay in memory but are left out
        // of the file.
        entry.used = false;
        if (!entry.settled)
            continue;
        const WalkedFolder& folder = entry.folder;
        AppendRecordLine(text,
                         {kFolder, path, std::to_string(entry.device), std::to_string(entry.inode),
                          std::to_string(entry.modified), std::to_string(entry.changed),
                          std::to_string(folder.subfolders.size()), std::to_string(folder.images->size())});
        for (const std::string& name : folder.subfolders)
            AppendRecordLine(text, {kSubfolder, name});
        for (const std::string& name : *folder.images)
            AppendRecordLine(text, {kPicture, name});
    }
    return WriteCacheFileAtomically(m_path, text);
}
