#pragma once

#include "covwallpaperpath.h"
#include "monitorcandidates.h"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Shares the day's pictures among the monitors of one change, which take theirs one after another,
// so that no picture is shown on more monitors than it has to be: where the monitors' candidates
// allow it every monitor shows a picture of its own, and where they are too few each is shown as
// few times as can be. A picture is its file: one file filed under two categories is one picture.
class PictureSpread {
public:
    // pools[i] holds the candidates monitor i draws from (an empty pool: it draws nothing); the
    // lists must outlive the spread.
    explicit PictureSpread(std::vector<const std::vector<COVWallpaperPath>*> pools);

    // Which of its candidates the monitor may take now: those that leave every monitor still to
    // take one a picture with no more repeats than needed, and among them those shown least so far.
    // Never refuses them all; an empty fit when the monitor may take any of them.
    CandidateFit Allowed(size_t monitor) const;
    // The monitor shows the picture (a drawn one, or one it keeps); an empty path is no picture.
    void Take(size_t monitor, const COVWallpaperPath& picture);

private:
    // True, with the distinct paths of the monitor's pool, when they are fewer than the monitors:
    // the others might leave such a monitor without a picture of its own. A larger pool always has
    // one to spare, whatever the others take.
    bool FewPictures(size_t monitor, std::vector<std::string>& paths) const;
    int Shown(const std::string& path) const;
    // Whether the monitors (their few paths each) can each take a picture with none shown more
    // than limit times in all, counting those shown already and extra (when not empty) once more.
    bool CanServe(const std::vector<std::vector<std::string>>& monitors, int limit,
                  const std::string& extra) const;

    std::vector<const std::vector<COVWallpaperPath>*> m_pools;
    std::vector<bool> m_taken;
    // How many monitors show each picture, by path.
    std::map<std::string, int> m_shown;
};
