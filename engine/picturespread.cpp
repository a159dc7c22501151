#include "picturespread.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

// A few paths, each compared from its end first: paths in one folder differ in their file names,
// so most comparisons end at the first byte looked at, without hashing the whole path.
class PathSet {
public:
    void Insert(const std::string& path) { m_paths.push_back(path); }
    bool Contains(const std::string& path) const {
        return std::any_of(m_paths.begin(), m_paths.end(), [&](const std::string& listed) {
            return listed.size() == path.size() && std::equal(listed.rbegin(), listed.rend(), path.rbegin());
        });
    }

private:
    std::vector<std::string> m_paths;
};

// A matching of monitors to pictures where a picture may serve up to its capacity of monitors,
// grown one monitor at a time along augmenting paths. The monitors are few (at most the program's
// monitors) and so are their pictures, so this simple search is quick.
class PictureMatching {
public:
    PictureMatching(const std::vector<std::vector<std::string>>& monitors,
                    std::map<std::string, int> capacity)
        : m_monitors(monitors), m_capacity(std::move(capacity)) {}

    bool ServeAll() {
        for (size_t monitor = 0; monitor < m_monitors.size(); ++monitor) {
            std::set<std::string> visited;
            if (!Serve(monitor, visited))
                return false;
        }
        return true;
    }

private:
    bool Serve(size_t monitor, std::set<std::string>& visited) {
        for (const std::string& path : m_monitors[monitor]) {
            if (!visited.insert(path).second)
                continue;
            std::vector<size_t>& served = m_served[path];
            if (static_cast<int>(served.size()) < m_capacity[path]) {
                served.push_back(monitor);
                return true;
            }
            for (size_t& other : served) {
                if (Serve(other, visited)) {
                    other = monitor;
                    return true;
                }
            }
        }
        return false;
    }

    const std::vector<std::vector<std::string>>& m_monitors;
    std::map<std::string, int> m_capacity;
    std::map<std::string, std::vector<size_t>> m_served;
};

} // namespace

PictureSpread::PictureSpread(std::vector<const std::vector<COVWallpaperPath>*> pools)
    : m_pools(std::move(pools)), m_taken(m_pools.size(), false) {}

void PictureSpread::Take(size_t monitor, const COVWallpaperPath& picture) {
    if (monitor < m_taken.size())
        m_taken[monitor] = true;
    if (!picture.Path.empty())
        ++m_shown[picture.Path];
}

int PictureSpread::Shown(const std::string& path) const {
    const auto found = m_shown.find(path);
    return found == m_shown.end() ? 0 : found->second;
}

bool PictureSpread::FewPictures(size_t monitor, std::vector<std::string>& paths) const {
    std::set<std::string> distinct;
    for (const COVWallpaperPath& candidate : *m_pools[monitor]) {
        if (distinct.insert(candidate.Path).second && distinct.size() >= m_pools.size())
            return false;
    }
    paths.assign(distinct.begin(), distinct.end());
    return true;
}

bool PictureSpread::CanServe(const std::vector<std::vector<std::string>>& monitors, int limit,
                             const std::string& extra) const {
    std::map<std::string, int> capacity;
    for (const std::vector<std::string>& paths : monitors) {
        for (const std::string& path : paths)
            capacity[path] = limit - Shown(path) - (path == extra ? 1 : 0);
    }
    return PictureMatching(monitors, std::move(capacity)).ServeAll();
}

CandidateFit PictureSpread::Allowed(size_t monitor) const {
    if (monitor >= m_pools.size() || m_pools[monitor]->empty())
        return {};
    // The monitors still to take a picture whose few pictures the others might take from them.
    std::vector<std::vector<std::string>> later;
    std::vector<std::string> own;
    const bool ownFew = FewPictures(monitor, own);
    for (size_t other = 0; other < m_pools.size(); ++other) {
        std::vector<std::string> paths;
        if (other != monitor && !m_taken[other] && !m_pools[other]->empty() && FewPictures(other, paths))
            later.push_back(std::move(paths));
    }
    // The fewest times a picture must be shown for every monitor still to take one; a monitor with
    // more pictures than there are monitors always has one left, whatever the others take.
    std::vector<std::vector<std::string>> everyone = later;
    if (ownFew)
        everyone.push_back(own);
    int limit = 1;
    while (limit < static_cast<int>(m_pools.size()) && !CanServe(everyone, limit, {}))
        ++limit;

    // Pictures of the later monitors that this one must leave to them.
    std::set<std::string> reserved;
    for (const std::vector<std::string>& paths : later) {
        for (const std::string& path : paths) {
            if (!reserved.contains(path) && !CanServe(later, limit, path))
                reserved.insert(path);
        }
    }
    const auto usable = [this, limit, &reserved](const std::string& path) {
        return Shown(path) < limit && !reserved.contains(path);
    };
    // Among those, the ones shown least so far.
    int least = -1;
    for (const COVWallpaperPath& candidate : *m_pools[monitor]) {
        if (usable(candidate.Path) && (least < 0 || Shown(candidate.Path) < least))
            least = Shown(candidate.Path);
        if (least == 0)
            break;
    }
    if (least < 0 || (least == 0 && m_shown.empty() && reserved.empty()))
        return {};
    // The fit is asked about every candidate of a large pool: one look-up of a few paths each.
    PathSet listed;
    if (least == 0) {
        // Refused: those shown already and those left to the later monitors.
        for (const auto& [path, times] : m_shown)
            listed.Insert(path);
        for (const std::string& path : reserved)
            listed.Insert(path);
        return [refused = std::move(listed)](const COVWallpaperPath& candidate) {
            return !refused.Contains(candidate.Path);
        };
    }
    // Accepted: those shown least so far, which are all shown already.
    for (const auto& [path, times] : m_shown) {
        if (times == least && !reserved.contains(path))
            listed.Insert(path);
    }
    return [accepted = std::move(listed)](const COVWallpaperPath& candidate) {
        return accepted.Contains(candidate.Path);
    };
}
