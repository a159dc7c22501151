/*
 * Composes wallpaper pictures into bitmap files and hands them to a DesktopWallpaper, remembering
 * what the last install composed so that ApplyAgain can repeat the desktop call without composing.
 * A single monitor goes through the injected compose function into one bitmap. Several monitors go
 * through ComposeMonitors, and then each bitmap the desktop wants is written in parallel. Both
 * install paths call StartInstall first and apply to the desktop even after a failed composition.
 * lastError holds the composition's reason followed by the desktop's own error.
 */
#include "wallpaperinstaller.h"

#include "bmpwriter.h"
#include "exceptionreason.h"
#include "runinparallel.h"
#include "xdgbasefolders.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

WallpaperInstaller::WallpaperInstaller(DesktopWallpaper& desktop, RandomSource& random,
                                       std::string bitmapPath, ComposeFunction compose)
    : m_desktop(desktop), m_random(random), m_bitmapPath(std::move(bitmapPath)),
      m_compose(std::move(compose)) {}

std::string WallpaperInstaller::DefaultBitmapPath() {
    return JoinPath(GetXdgDataHome(), "backgrounds/Orviascape.bmp");
}

bool WallpaperInstaller::InstallWallpaper(const std::string& source, const WallpaperSettings& settings,
                                          int width, int height) {
    StartInstall();
    std::string why;
    bool composed = false;
    try {
        // A throw becomes a failed composition with its reason, so the desktop call below still
        // runs.
        composed = m_compose(source, m_bitmapPath, settings, width, height, m_random, &why);
    } catch (const std::exception& thrown) {
        why = ExceptionReason(thrown);
    }
    const bool shown = m_desktop.apply(m_bitmapPath);
    m_lastComposed = composed ? LastComposed::Single : LastComposed::Nothing;

    if (!composed)
        m_lastError = "Cannot compose " + source + " into " + m_bitmapPath +
                      (why.empty() ? "" : " (" + why + ")") + "; the desktop keeps the previous picture.";
    if (!shown)
        AppendDesktopError();
    return composed && shown;
}

bool WallpaperInstaller::InstallWallpaper(const std::vector<MonitorPicture>& pictures,
                                          const ScreenLayout& layout) {
    if (pictures.empty()) {
        m_lastError = "No wallpaper to show.";
        return false;
    }
    if (layout.monitors.size() > 1)
        return InstallLayout(pictures, layout);
    // Even one monitor clears every monitor bitmap left from an earlier layout, since the empty
    // list keeps none.
    RemoveMonitorBitmapsExcept({});
    return InstallWallpaper(pictures.front().source, pictures.front().settings, layout.width(),
                            layout.height());
}

bool WallpaperInstaller::InstallLayout(const std::vector<MonitorPicture>& pictures,
                                       const ScreenLayout& layout) {
    StartInstall();
    const fs::path folder = fs::path(m_bitmapPath).parent_path();

    // wanted is a bit set: SpanningBitmap asks for the bitmap at m_bitmapPath, MonitorBitmaps for
    // one file per monitor beside it.
    const int wanted = m_desktop.bitmapsWanted();
    const std::vector<std::string> names = MonitorBitmapNames(layout);
    LayoutBitmaps bitmaps{m_bitmapPath, layout.Bounds(), {}};
    for (size_t i = 0; i < layout.monitors.size(); ++i)
        bitmaps.monitors.push_back(
            {layout.monitors[i].name, layout.monitors[i].rect, (folder / names[i]).string()});

    std::vector<std::shared_ptr<const Image>> images;
    std::string why;
    bool composed = false;
    try {
        composed = ComposeMonitors(pictures, layout, m_random, images, &why);
    } catch (const std::exception& thrown) {
        why = ExceptionReason(thrown);
    }
    if (composed) {
        // Each bitmap is written on a core of its own.
        const bool spanning = wanted & DesktopWallpaper::SpanningBitmap;
        const size_t own = wanted & DesktopWallpaper::MonitorBitmaps ? bitmaps.monitors.size() : 0;
        // Example: three monitors with both bits set give four slots, 0 to 2 for the monitors'
        // files and 3 for the spanning bitmap; with only SpanningBitmap, own is 0 and slot 0 is
        // the spanning one. char rather than bool gives each parallel task a byte of its own.
        std::vector<char> written(own + (spanning ? 1 : 0), false);
        try {
            RunInParallel(written.size(), [&](size_t i) {
                if (i < own) {
                    written[i] = WriteBmpFile(*images[i], bitmaps.monitors[i].path);
                    return;
                }
                written[i] = WriteSpanningBitmap(layout, images, m_bitmapPath);
            });
            // With neither bit set there are no slots, and all_of over nothing leaves composed
            // true.
            composed = std::all_of(written.begin(), written.end(), [](char ok) { return ok; });
            if (!composed)
                why = "the bitmaps cannot be written in " + folder.string();
        } catch (const std::exception& thrown) {
            composed = false;
            why = ExceptionReason(thrown);
        }
    }
    images.clear();
    // Runs even after a failed composition; names are kept only when the desktop wants monitor
    // bitmaps, so otherwise every monitor bitmap in the folder goes.
    RemoveMonitorBitmapsExcept(wanted & DesktopWallpaper::MonitorBitmaps ? names
                                                                         : std::vector<std::string>());
    const bool shown = m_desktop.applyLayout(bitmaps);
    m_lastComposed = composed ? LastComposed::Layout : LastComposed::Nothing;
    // Stored even when composition failed; ApplyAgain reads it only in the Layout state.
    m_lastBitmaps = std::move(bitmaps);

    if (!composed)
        m_lastError = "Cannot compose the wallpaper of " + std::to_string(layout.monitors.size()) +
                      " monitors: " + why + "; the desktop keeps the previous picture.";
    if (!shown)
        AppendDesktopError();
    return composed && shown;
}

bool WallpaperInstaller::ApplyAgain() {
    m_lastError.clear();
    bool shown = false;
    switch (m_lastComposed) {
    case LastComposed::Nothing:
        m_lastError = "No wallpaper to show.";
        return false;
    case LastComposed::Single:
        shown = m_desktop.apply(m_bitmapPath);
        break;
    case LastComposed::Layout:
        shown = m_desktop.applyLayout(m_lastBitmaps);
        break;
    }
    if (!shown)
        AppendDesktopError();
    return shown;
}

void WallpaperInstaller::StartInstall() {
    m_lastError.clear();
    std::error_code ignored;
    // A folder that cannot be made is not reported here.
    fs::create_directories(fs::path(m_bitmapPath).parent_path(), ignored);
}

void WallpaperInstaller::AppendDesktopError() {
    // The desktop's reason follows any composition error after one space, or stands alone.
    m_lastError += (m_lastError.empty() ? "" : " ") + m_desktop.lastError();
}

// Bitmaps of monitors that are gone would otherwise stay beside the wallpaper for ever.
void WallpaperInstaller::RemoveMonitorBitmapsExcept(const std::vector<std::string>& kept) {
    std::error_code error;
    // One error_code serves both the iterator and the file test, so the first failure of either
    // ends the walk; a failed removal is ignored.
    for (fs::directory_iterator it(fs::path(m_bitmapPath).parent_path(), error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(kMonitorBitmapPrefix) && name.ends_with(kMonitorBitmapSuffix) &&
            it->is_regular_file(error) && std::find(kept.begin(), kept.end(), name) == kept.end()) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

bool WallpaperInstaller::RemoveWallpaper() {
    const bool removed = m_desktop.remove();
    // A success clears any earlier error.
    m_lastError = removed ? std::string() : m_desktop.lastError();
    return removed;
}
