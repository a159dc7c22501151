/*
 * Implements the "current" command, which prints the last wallpaper recorded in the settings.
 * Without options it prints the category and path on one line. With --credit it prints the
 * key/value description of the picture, taken from the stored profile's credits file.
 * RunCurrentCommand takes --credit out of the arguments itself before the shared parser sees the
 * rest. Only the credit listing opens the profile, so the plain form never depends on the profile
 * loading.
 */
#include "currentcommand.h"

#include "commandarguments.h"
#include "commandline.h"
#include "outputfield.h"
#include "profilereports.h"
#include "profileswitch.h"
#include "programtranslations.h"
#include "qsettingsbackend.h"
#include "settingshelpers.h"
#include "sourceprofile.h"
#include "wallpapercredit.h"

#include <algorithm>

#include <ostream>

namespace {

const char kHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape current [--credit]\n\n"
    "Prints the wallpaper shown last, as stored: its category, a tab and the image file's path,\n"
    "escaped as 'orviascape candidates' prints them. With a wallpaper of its own on each monitor, it is\n"
    "the first monitor's.\n\n"
    "  --credit  prints what is known of the picture instead, one KEY<TAB>VALUE line each: for a picture\n"
    "            an online source brought its title, author, licence, page, address, source and\n"
    "            fetched (each when known) and path; for any other its path and size in bytes.\n\n"
    "Exit status: 0 printed, 1 no wallpaper has been shown yet, 2 wrong usage.\n");
const char kNothingShown[] =
    QT_TRANSLATE_NOOP("CommandLineText", "orviascape current: no wallpaper has been shown yet.");

// The profile is opened only here. If it fails to load, the reason is reported on err and the
// result is ExitFailed.
int PrintCredit(const std::string& path, std::ostream& out, std::ostream& err) {
    COVDatabase database;
    QSettingsBackend settings;
    const ProfileSwitch opened = OpenStoredProfile(database, settings);
    if (!opened.loaded) {
        ReportProfileNotLoaded("current", opened, database, err);
        return ExitFailed;
    }
    CreditList credits;
    // A credits file that cannot be read leaves the picture without a credit, never without an answer.
    credits.Load(database.ProfileFilePath(kCreditsFile));
    // Each pair that DescribeWallpaper yields becomes one KEY<TAB>VALUE line. The value is escaped
    // by OutputField; the key is written as is.
    for (const auto& [key, value] : DescribeWallpaper(credits, path))
        out << key << '\t' << OutputField(value) << '\n';
    return ExitOk;
}

} // namespace

int RunCurrentCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string unused;
    const std::string help = Utf8(CommandLineText::tr(kHelp));
    std::vector<std::string> rest = args;
    // Only arguments before a "--" are searched. With {"--", "--credit"}, end points at "--" and
    // nothing is found, so "--credit" stays in rest for the parser to judge.
    const auto end = std::find(rest.begin(), rest.end(), "--");
    const auto creditOption = std::find(rest.begin(), end, "--credit");
    const bool credit = creditOption != end;
    // The parser is given no options for this command, so --credit is erased first. Only the first
    // --credit is erased; a second one is left for the parser.
    if (credit)
        rest.erase(creditOption);
    if (const std::optional<int> exit =
            ParseCommandArguments({"current", help.c_str(), nullptr}, rest, unused, out, err))
        return *exit;
    QSettingsBackend settings;
    const COVWallpaperPath current = ReadLastWallpaper(settings);
    // An empty stored path means nothing has been shown yet, which is exit status 1 with the
    // message on err.
    if (current.Path.empty()) {
        err << Utf8(CommandLineText::tr(kNothingShown)) << '\n';
        return ExitFailed;
    }
    if (credit)
        return PrintCredit(current.Path, out, err);
    out << OutputField(current.Category) << '\t' << OutputField(current.Path) << '\n';
    return ExitOk;
}
