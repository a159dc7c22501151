/*
 * Keeps picture sizes, keyed by path, in a record-line file, each with the file's byte size and
 * modification time, so a changed file is read again. Load runs on the first Find or Read. Find
 * answers from the map only while the size and time still match. Read reads the headers and
 * records the result, with width 0 when they give none. Save rewrites the whole file atomically
 * when anything changed. CachedShapeFit combines Find and Read to check monitor shapes within
 * per-fit limits.
 */
#include "picturesizecache.h"

#include "atomicfile.h"
#include "imagefilesize.h"
#include "recordlinesfile.h"

#include <sys/stat.h>

#include <charconv>
#include <memory>

namespace {

// One line a picture: its path, the file's size and modification time (nanoseconds), and the
// picture's width and height; a width of 0 for headers that could not be read.
const char kHeader[] = "Orviascape picture size cache 1";

// The whole field must parse, so trailing text or a value out of range rejects it.
template <typename Number> bool ParseNumber(const std::string& text, Number& number) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size();
}

// Only regular files count. modified joins seconds and nanoseconds; for example, 2 s and 5 ns give
// 2000000005.
bool FileTimes(const std::string& path, int64_t& size, int64_t& modified) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = info.st_size;
    modified = static_cast<int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
    return true;
}

} // namespace

PictureSizeCache::PictureSizeCache(std::string path) : m_path(std::move(path)) {}

void PictureSizeCache::Load() {
    m_loaded = true;
    ForEachRecordLine(m_path, kHeader, [this](FieldRecord& record) {
        Entry entry;
        // Returns false for a line without exactly five fields or with a bad number. A later line
        // for the same path replaces an earlier one.
        if (record.size() != 5 || !ParseNumber(record[1], entry.fileSize) ||
            !ParseNumber(record[2], entry.modified) || !ParseNumber(record[3], entry.width) ||
            !ParseNumber(record[4], entry.height))
            return false;
        m_entries.insert_or_assign(std::move(record[0]), entry);
        return true;
    });
}

PictureSizeCache::Lookup PictureSizeCache::Find(const std::string& path, int& width, int& height) {
    if (!m_loaded)
        Load();
    int64_t size = 0, modified = 0;
    if (!FileTimes(path, size, modified))
        return Lookup::Unreadable;
    const auto found = m_entries.find(path);
    // A different size or time means the stored size may no longer describe the file.
    if (found == m_entries.end() || found->second.fileSize != size || found->second.modified != modified)
        return Lookup::Unknown;
    width = found->second.width;
    height = found->second.height;
    // A stored width of 0 marks headers that failed before, so they are not read again while the
    // file is unchanged.
    return width > 0 ? Lookup::Known : Lookup::Unreadable;
}

bool PictureSizeCache::Read(const std::string& path, int& width, int& height) {
    if (!m_loaded)
        Load();
    // Counted even when the file cannot be found.
    ++m_headersRead;
    // The file's times are taken first: a change while reading shows as a change next time.
    Entry entry;
    if (!FileTimes(path, entry.fileSize, entry.modified))
        return false;
    // On failure the entry keeps width 0, recording the file as unreadable until it changes.
    if (ReadImageFileSize(path, width, height)) {
        entry.width = width;
        entry.height = height;
    }
    m_entries.insert_or_assign(path, entry);
    m_changed = true;
    return entry.width > 0;
}

bool PictureSizeCache::Save() {
    // With no path there is nowhere to keep the map; with no change the file already holds it.
    if (m_path.empty() || !m_changed)
        return true;
    std::string text = std::string(kHeader) + '\n';
    for (const auto& [path, entry] : m_entries)
        AppendRecordLine(text, {path, std::to_string(entry.fileSize), std::to_string(entry.modified),
                                std::to_string(entry.width), std::to_string(entry.height)});
    // Cleared before writing, so after a failed write a later Save writes nothing unless another
    // size is kept.
    m_changed = false;
    return WriteCacheFileAtomically(m_path, text);
}

CandidateFit CachedShapeFit(const ScreenRect& monitor, PictureSizeCache& sizes) {
    // Shared so every copy of the returned function counts against one pair of limits; sizes is
    // held by reference and must outlive the fit.
    auto counts = std::make_shared<std::pair<int, int>>(0, 0); // looked at, headers read
    return [monitor, &sizes, counts](const COVWallpaperPath& candidate) {
        // Every call is counted, so the 4097th candidate and later ones are refused without a
        // look.
        if (counts->first++ >= kShapeLooks)
            return false;
        int width = 0, height = 0;
        PictureSizeCache::Lookup found = sizes.Find(candidate.Path, width, height);
        if (found == PictureSizeCache::Lookup::Unknown) {
            // Only sizes not yet known use up a header read; Known and Unreadable answers cost
            // none.
            if (counts->second++ >= kShapeReads)
                return false;
            found = sizes.Read(candidate.Path, width, height) ? PictureSizeCache::Lookup::Known
                                                              : PictureSizeCache::Lookup::Unreadable;
        }
        return found == PictureSizeCache::Lookup::Known &&
               (width >= height) == (monitor.width >= monitor.height);
    };
}
