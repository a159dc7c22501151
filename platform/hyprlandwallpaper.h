#pragma once

#include "basicdesktopwallpaper.h"
#include "wlrootswallpaper.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

// Hyprland: through hyprpaper when it runs (its IPC, reached with "hyprctl hyprpaper", answers
// "listloaded"), otherwise as any layer-shell compositor, through swaybg. hyprpaper keeps each
// picture it has loaded under its path, so every change hands it the bitmaps under new names (links
// in the cache folder) and unloads the ones it was given before.
class HyprlandWallpaper final : public BasicDesktopWallpaper {
public:
    HyprlandWallpaper();

    bool apply(const std::string& bitmapPath) override;
    bool applyLayout(const LayoutBitmaps& bitmaps) override;
    int bitmapsWanted() const override { return MonitorBitmaps; }
    // Unloads the pictures hyprpaper was given and ends the swaybg.
    bool remove() override;

private:
    // Whether hyprpaper answers; loaded receives the pictures it holds.
    bool hyprpaperAnswers(QStringList* loaded);
    // Each (monitor, bitmap) shown by hyprpaper; an empty monitor name means every monitor.
    bool showWithHyprpaper(const std::vector<std::pair<QString, std::string>>& monitors,
                           const QStringList& loaded);
    bool hyprpaper(const QStringList& request);
    // Unloads and deletes the pictures of ours that hyprpaper holds, except those kept.
    bool unloadOurs(const QStringList& loaded, const QStringList& kept);

    WlrootsWallpaper m_layerShell;
};
