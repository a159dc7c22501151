/*
 * Edits the in-memory collection: categories, the wallpaper paths filed under them and the image
 * effects assigned to them, matched by category name mostly ignoring letter case. Deleting or
 * renaming a category carries the change through to its paths, its effects and, through
 * RenameMonitorCategory, the monitors showing it. Paths are appended unsorted until
 * SortWallpaperPaths runs. Effects keep list order, which GetEffectIndex and MoveEffect address
 * per category.
 */
#include "covdatabase.h"

#include "nocase.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace fs = std::filesystem;

namespace {

// With the error_code overload a failed lookup makes fs::exists return false, so an entry that
// cannot be checked counts as missing.
bool PathExists(const COVWallpaperPath& entry) {
    std::error_code error;
    // With a slash added only a folder (or a link to one) resolves.
    return fs::exists(entry.Type == WPT_Folder ? entry.Path + "/" : entry.Path, error);
}

} // namespace

// A name differing from an existing one only in letter case is refused, e.g. "cars" when "Cars"
// exists.
bool COVDatabase::AddCategory(const std::string& name) {
    if (std::any_of(m_categories.begin(), m_categories.end(),
                    [&](const COVCategory& category) { return EqualsNoCase(category.Name, name); }))
        return false;
    COVCategory category;
    category.Name = name;
    category.ResizeQuality = RQ_Default;
    m_categories.push_back(std::move(category));
    return true;
}

bool COVDatabase::DeleteCategory(const std::string& name) {
    // Never leaves fewer than two categories.
    if (m_categories.size() <= 2)
        return false;
    // Searched from the back, so the last match goes; std::next(found).base() turns the reverse
    // iterator into a forward one at the same element.
    auto found = std::find_if(m_categories.rbegin(), m_categories.rend(),
                              [&](const COVCategory& category) { return EqualsNoCase(category.Name, name); });
    if (found == m_categories.rend())
        return false;
    m_categories.erase(std::next(found).base());
    // Paths and effects under the name, in any letter case, go with it, and monitors showing it
    // lose their category.
    std::erase_if(m_wallpaperPaths,
                  [&](const COVWallpaperPath& path) { return EqualsNoCase(path.Category, name); });
    std::erase_if(m_effects, [&](const COVEffect& effect) { return EqualsNoCase(effect.Category, name); });
    RenameMonitorCategory(name, "");
    return true;
}

bool COVDatabase::RenameCategory(const std::string& oldName, const std::string& newName) {
    // When no category matches oldName, paths, effects and monitors filed under it are still moved
    // to newName and true is returned.
    if (FindCategory(newName))
        return false;
    auto found = std::find_if(m_categories.begin(), m_categories.end(), [&](const COVCategory& category) {
        return EqualsNoCase(category.Name, oldName);
    });
    if (found != m_categories.end())
        found->Name = newName;
    for (COVWallpaperPath& path : m_wallpaperPaths) {
        if (EqualsNoCase(path.Category, oldName))
            path.Category = newName;
    }
    for (COVEffect& effect : m_effects) {
        if (EqualsNoCase(effect.Category, oldName))
            effect.Category = newName;
    }
    RenameMonitorCategory(oldName, newName);
    return true;
}

// A new name matching only the category being renamed is allowed: oldName "Cars", newName "CARS"
// gives false.
bool COVDatabase::IsNameOfAnotherCategory(const std::string& oldName, const std::string& newName) const {
    return std::any_of(m_categories.begin(), m_categories.end(), [&](const COVCategory& category) {
        return EqualsNoCase(category.Name, newName) && !EqualsNoCase(category.Name, oldName);
    });
}

int COVDatabase::CountPathsInCategory(const std::string& name) const {
    return static_cast<int>(
        std::count_if(m_wallpaperPaths.begin(), m_wallpaperPaths.end(),
                      [&](const COVWallpaperPath& path) { return EqualsNoCase(path.Category, name); }));
}

// A duplicate is the same path, compared exactly, under the same category ignoring case; the same
// path under another category is accepted.
bool COVDatabase::AddWallpaperPath(int32_t type, const std::string& category, const std::string& path) {
    if (std::any_of(m_wallpaperPaths.begin(), m_wallpaperPaths.end(), [&](const COVWallpaperPath& entry) {
            return entry.Path == path && EqualsNoCase(entry.Category, category);
        }))
        return false;
    m_wallpaperPaths.push_back({type, category, path});
    return true;
}

bool COVDatabase::RemoveWallpaperPath(const std::string& category, const std::string& path) {
    auto found =
        std::find_if(m_wallpaperPaths.begin(), m_wallpaperPaths.end(), [&](const COVWallpaperPath& entry) {
            return entry.Path == path && EqualsNoCase(entry.Category, category);
        });
    if (found == m_wallpaperPaths.end())
        return false;
    m_wallpaperPaths.erase(found);
    return true;
}

// Compacts in place, keeping survivors' order; each path removes as many entries as it occurs in
// paths, earliest first. List [A:x, B:x, A:x, A:x], category A, paths {x, x}: entries 0 and 2 go,
// 2 is returned.
size_t COVDatabase::RemoveWallpaperPaths(const std::string& category, const std::vector<std::string>& paths) {
    // How many first matches of each path are still to go.
    std::unordered_map<std::string, size_t> pending;
    for (const std::string& path : paths)
        ++pending[path];
    size_t kept = 0;
    for (size_t i = 0; i < m_wallpaperPaths.size(); ++i) {
        COVWallpaperPath& entry = m_wallpaperPaths[i];
        const auto found = pending.find(entry.Path);
        if (found != pending.end() && found->second > 0 && EqualsNoCase(entry.Category, category)) {
            --found->second;
            continue;
        }
        // Skipping when kept equals i avoids moving an entry onto itself.
        if (kept != i)
            m_wallpaperPaths[kept] = std::move(entry);
        ++kept;
    }
    const size_t removed = m_wallpaperPaths.size() - kept;
    m_wallpaperPaths.resize(kept);
    return removed;
}

// Unlike the other lookups here, category and path both compare exactly; the pointer is
// invalidated by any later insertion or removal.
COVWallpaperPath* COVDatabase::FindWallpaperPath(const std::string& category, const std::string& path) {
    auto found =
        std::find_if(m_wallpaperPaths.begin(), m_wallpaperPaths.end(), [&](const COVWallpaperPath& entry) {
            return entry.Category == category && entry.Path == path;
        });
    return found == m_wallpaperPaths.end() ? nullptr : &*found;
}

// n is zero-based among the category's entries in list order; nullptr when the category has n or
// fewer.
const COVWallpaperPath* COVDatabase::GetNthPathInCategory(const std::string& category, int n) const {
    for (const COVWallpaperPath& entry : m_wallpaperPaths) {
        if (EqualsNoCase(entry.Category, category) && n-- == 0)
            return &entry;
    }
    return nullptr;
}

void COVDatabase::SortWallpaperPaths() {
    const auto before = [](const COVWallpaperPath& a, const COVWallpaperPath& b) {
        if (const int byCategory = CompareNoCase(a.Category, b.Category))
            return byCategory < 0;
        // Folder (1) before File (2).
        if (a.Type != b.Type)
            return a.Type < b.Type;
        // Entries equal under this order, such as paths differing only in case, keep their
        // relative order through the stable sort.
        return CompareNoCase(a.Path, b.Path) < 0;
    };
    // The list is sorted at every change and most often still is: one look at each pair instead.
    if (!std::is_sorted(m_wallpaperPaths.begin(), m_wallpaperPaths.end(), before))
        std::stable_sort(m_wallpaperPaths.begin(), m_wallpaperPaths.end(), before);
}

void COVDatabase::FindMissingPaths(std::vector<COVWallpaperPath>& missing) const {
    FindMissingPaths(m_wallpaperPaths, missing, {});
}

// missing is cleared first. After each entry progress gets the count checked; when it returns
// false the scan stops and returns false, missing holding only earlier finds. A given exists
// replaces the disk check.
bool COVDatabase::FindMissingPaths(const std::vector<COVWallpaperPath>& paths,
                                   std::vector<COVWallpaperPath>& missing,
                                   const std::function<bool(size_t checked)>& progress,
                                   const std::function<bool(const COVWallpaperPath&)>& exists) {
    missing.clear();
    for (size_t i = 0; i < paths.size(); ++i) {
        if (!(exists ? exists(paths[i]) : PathExists(paths[i])))
            missing.push_back(paths[i]);
        if (progress && !progress(i + 1))
            return false;
    }
    return true;
}

// No duplicate check; it always succeeds.
bool COVDatabase::AddEffect(const std::string& name, const std::string& category) {
    m_effects.push_back({name, category, 100});
    return true;
}

// index is a position in the whole list, not within a category.
bool COVDatabase::RemoveEffectAt(size_t index) {
    if (index >= m_effects.size())
        return false;
    m_effects.erase(m_effects.begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

// Maps the zero-based n-th effect of a category, matched ignoring case, to its index in the whole
// list, or -1.
int COVDatabase::GetEffectIndex(const std::string& category, int n) const {
    if (n < 0)
        return -1;
    for (size_t i = 0; i < m_effects.size(); ++i) {
        if (EqualsNoCase(m_effects[i].Category, category) && n-- == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Swaps with the neighbour in the same category, jumping over others: for [X(c), Y(d), Z(c)],
// MoveEffect("c", 0, 1) finds indexes 0 and 2 and gives [Z, Y, X]. Moving past either end returns
// false.
bool COVDatabase::MoveEffect(const std::string& category, int n, int step) {
    if (step != -1 && step != 1)
        return false;
    const int a = GetEffectIndex(category, n);
    const int b = GetEffectIndex(category, n + step);
    if (a < 0 || b < 0)
        return false;
    std::swap(m_effects[static_cast<size_t>(a)], m_effects[static_cast<size_t>(b)]);
    return true;
}

void COVDatabase::GetEffectiveEffects(std::vector<COVEffect>& effects, const std::string& category) const {
    GetEffectiveEffects(m_categories, m_effects, effects, category);
}

void COVDatabase::GetEffectiveEffects(const std::vector<COVCategory>& categories,
                                      const std::vector<COVEffect>& allEffects,
                                      std::vector<COVEffect>& effects, const std::string& category) {
    effects.clear();
    // The category is found by exact name, while effects match it ignoring case; an unknown
    // category leaves effects empty.
    const auto found = std::find_if(categories.begin(), categories.end(),
                                    [&](const COVCategory& candidate) { return candidate.Name == category; });
    if (found == categories.end())
        return;
    auto appendOf = [&](const std::string& owner) {
        std::copy_if(allEffects.begin(), allEffects.end(), std::back_inserter(effects),
                     [&](const COVEffect& effect) { return EqualsNoCase(effect.Category, owner); });
    };
    // ApplyAfter puts the all-categories effects (empty owner) first, ApplyBefore last, Replace
    // leaves them out; any other mode yields none.
    switch (found->BlendMode) {
    case BM_ApplyAfter:
        appendOf("");
        appendOf(category);
        break;
    case BM_ApplyBefore:
        appendOf(category);
        appendOf("");
        break;
    case BM_Replace:
        appendOf(category);
        break;
    default:
        break;
    }
}
