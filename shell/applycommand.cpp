#include "applycommand.h"

#include "commandarguments.h"
#include "commandline.h"
#include "desktopcommandsession.h"

#include <algorithm>
#include <ostream>

namespace {

const char kHelp[] =
    "Usage: orviascape apply FILE [--size WxH]\n\n"
    "Composes the image FILE with the All Categories settings and effects of the current profile and\n"
    "shows it on the desktop, without making it the current wallpaper: a way to try the desktop\n"
    "backend. The backend is chosen from the desktop session; set ORVIASCAPE_DESKTOP (gnome,\n"
    "cinnamon, mate, kde, xfce, sway, lxqt, x11, command, file) to choose it yourself.\n\n"
    "  --size WxH   the screen size in pixels (default: the primary screen's size)\n\n"
    "Exit status: 0 shown, 1 the image could not be composed or the desktop refused it (the reason\n"
    "names the backend and what failed), 2 wrong usage.\n";

// The settings of a wallpaper of All Categories: the root record's values and its own effects once.
WallpaperSettings AllCategoriesSettings(const COVDatabase& database) {
    WallpaperSettings settings;
    if (const COVCategory* all = database.FindCategory("")) {
        settings.ResizePosition = all->ResizePosition;
        settings.ResizeQuality = all->ResizeQuality;
        settings.BackgroundColor = all->BackgroundColor;
        settings.AllCategories = *all;
    }
    std::copy_if(database.Effects().begin(), database.Effects().end(), std::back_inserter(settings.Effects),
                 [](const COVEffect& effect) { return effect.Category.empty(); });
    return settings;
}

} // namespace

int RunApplyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    std::string size;
    if (const std::optional<int> exit =
            ParseCommandArguments({"apply", kHelp, "FILE", "--size"}, args, file, out, err, &size))
        return *exit;

    DesktopCommandSession session;
    if (const std::optional<int> exit = session.Open("apply", size, err))
        return *exit;
    const ChangerState& state = session.database().Changer();
    if (!session.installer().InstallWallpaper(file, AllCategoriesSettings(session.database()),
                                              state.ScreenWidth, state.ScreenHeight)) {
        err << "orviascape apply: " << session.installer().lastError() << '\n';
        return ExitFailed;
    }
    out << session.installer().bitmapPath() << '\n';
    return ExitOk;
}
