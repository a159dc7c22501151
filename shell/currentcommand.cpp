#include "currentcommand.h"

#include "commandarguments.h"
#include "commandline.h"
#include "outputfield.h"
#include "programtranslations.h"
#include "qsettingsbackend.h"
#include "settingshelpers.h"

#include <ostream>

namespace {

const char kHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape current\n\n"
    "Prints the wallpaper shown last, as stored: its category, a tab and the image file's path,\n"
    "escaped as 'orviascape candidates' prints them. With a wallpaper of its own on each monitor, it is\n"
    "the first monitor's.\n\n"
    "Exit status: 0 printed, 1 no wallpaper has been shown yet, 2 wrong usage.\n");
const char kNothingShown[] =
    QT_TRANSLATE_NOOP("CommandLineText", "orviascape current: no wallpaper has been shown yet.");

} // namespace

int RunCurrentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string unused;
    const std::string help = Utf8(CommandLineText::tr(kHelp));
    if (const std::optional<int> exit =
            ParseCommandArguments({"current", help.c_str(), nullptr}, args, unused, out, err))
        return *exit;
    QSettingsBackend settings;
    const COVWallpaperPath current = ReadLastWallpaper(settings);
    if (current.Path.empty()) {
        err << Utf8(CommandLineText::tr(kNothingShown)) << '\n';
        return ExitFailed;
    }
    out << OutputField(current.Category) << '\t' << OutputField(current.Path) << '\n';
    return ExitOk;
}
