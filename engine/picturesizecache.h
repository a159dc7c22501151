#pragma once

#include "monitorcandidates.h"
#include "screenlayout.h"

#include <cstdint>
#include <string>
#include <unordered_map>

// The sizes of pictures read from their headers, kept in a file of the profile, so that the
// preference for pictures shaped like the monitor reads a picture's headers once and not at every
// change. A size counts while the file has the size and modification time it had when read.
class PictureSizeCache {
public:
    // An empty cache that is kept nowhere.
    PictureSizeCache() = default;
    // The cache kept in the file at path, read when first asked.
    explicit PictureSizeCache(std::string path);

    enum class Lookup { Known, Unknown, Unreadable };
    // The size of the picture at path when it is known for the file as it is now (Known); Unknown
    // when its headers must be read; Unreadable when the file is gone or its headers were damaged.
    Lookup Find(const std::string& path, int& width, int& height);
    // Reads the picture's headers and keeps the size; false when they give none.
    bool Read(const std::string& path, int& width, int& height);
    // Writes the file when a size was kept since it was read. True when written or nothing to write.
    bool Save();

    // How many pictures' headers Read read.
    size_t HeadersRead() const { return m_headersRead; }

private:
    struct Entry {
        int64_t fileSize = 0;
        int64_t modified = 0;
        int width = 0;
        int height = 0;
    };

    void Load();

    std::string m_path;
    bool m_loaded = false;
    bool m_changed = false;
    size_t m_headersRead = 0;
    std::unordered_map<std::string, Entry> m_entries;
};

// How many candidates a shape preference looks at in one change, and how many of their headers it
// reads at most; candidates beyond either count as not shaped like the monitor.
inline constexpr int kShapeLooks = 4096;
inline constexpr int kShapeReads = 64;

// The fit that prefers pictures shaped like the monitor (both landscape, width at least height, or
// both portrait), their sizes taken from sizes and kept there, within the counts above.
CandidateFit CachedShapeFit(const ScreenRect& monitor, PictureSizeCache& sizes);
