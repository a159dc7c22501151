/*
 * Stores per-monitor wallpapers in the settings backend. Each monitor's path and category go under
 * value names that carry its escaped name. A tab-separated list of names, each encoded by
 * OutputField, records which monitors have values. Reading walks that list. Writing moves each
 * written name to the end, then trims the list from the front to kMaxMonitorNames and empties the
 * values of the names dropped.
 */
#include "monitorwallpapers.h"

#include "outputfield.h"
#include "settingstable.h"

#include <algorithm>

namespace {

const char kSection[] = "DesktopWallpapers";
const char kNames[] = "MonitorWallpaperNames";

// A monitor's name inside a value name: '%', '/' and '\' would be read as escapes or groups by the
// settings file, so they are written as %25, %2F and %5C.
std::string ValueName(const char* value, const std::string& monitor) {
    // Escaping goes char by char, so "HDMI/1" becomes "-HDMI%2F1" and a literal "%2F" in a name
    // becomes "%252F". The two names never share a value name.
    std::string name = std::string(value) + "-";
    for (char c : monitor) {
        if (c == '%')
            name += "%25";
        else if (c == '/')
            name += "%2F";
        else if (c == '\\')
            name += "%5C";
        else
            name += c;
    }
    return name;
}

std::vector<std::string> ReadNames(SettingsBackend& backend) {
    const std::string list = backend.readText(kSection, kNames, "");
    std::vector<std::string> names;
    for (size_t start = 0; start < list.size();) {
        // Fields run between tabs, and the last one runs to the end: "a\tb" gives "a" and "b". A
        // field that ReadOutputField rejects is skipped.
        const size_t tab = std::min(list.find('\t', start), list.size());
        std::string name;
        if (ReadOutputField(std::string_view(list).substr(start, tab - start), name))
            names.push_back(std::move(name));
        start = tab + 1;
    }
    return names;
}

bool WriteValues(SettingsBackend& backend, const std::string& monitor, const COVWallpaperPath& wallpaper) {
    const bool path =
        backend.writeText(kSection, ValueName(kLastWallpaperPathFile.name, monitor), wallpaper.Path);
    const bool category =
        backend.writeText(kSection, ValueName(kLastWallpaperPathCategory.name, monitor), wallpaper.Category);
    // Both writes are attempted before the results are combined, so a failed path write does not
    // stop the category write.
    return path && category;
}

} // namespace

std::map<std::string, COVWallpaperPath> ReadMonitorWallpapers(SettingsBackend& backend) {
    std::map<std::string, COVWallpaperPath> wallpapers;
    for (const std::string& name : ReadNames(backend)) {
        COVWallpaperPath wallpaper{
            WPT_File, backend.readText(kSection, ValueName(kLastWallpaperPathCategory.name, name), ""),
            backend.readText(kSection, ValueName(kLastWallpaperPathFile.name, name), "")};
        // A name whose path value is empty (never written, or emptied by trimming) is left out.
        if (!wallpaper.Path.empty())
            wallpapers[name] = std::move(wallpaper);
    }
    return wallpapers;
}

bool WriteMonitorWallpapers(SettingsBackend& backend, const std::vector<NamedWallpaper>& wallpapers) {
    std::vector<std::string> names = ReadNames(backend);
    bool written = true;
    for (const auto& [monitor, wallpaper] : wallpapers) {
        // Erasing and then appending moves a rewritten monitor to the end, so trimming drops the
        // names written longest ago. A monitor given twice is listed once.
        std::erase(names, monitor);
        names.push_back(monitor);
        written = WriteValues(backend, monitor, wallpaper) && written;
    }
    while (names.size() > kMaxMonitorNames) {
        // The empty wallpaper clears both values of the dropped name.
        written = WriteValues(backend, names.front(), {}) && written;
        names.erase(names.begin());
    }
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : "\t") + OutputField(name);
    // The list is written even when a value failed.
    return backend.writeText(kSection, kNames, list) && written;
}
