/*
 * Implements the list command. After parsing its arguments, it opens the stored profile's
 * collection, reports damaged data files, and prints every category, wallpaper path and effect as
 * tab-separated lines. A save-error callback is set before the profile is opened, to record
 * whether the load's clean-up could be written. That failure is reported only after printing, so
 * the listing still reaches standard output but the command exits with ExitFailed.
 */
#include "listcommand.h"

#include "collectionfields.h"
#include "commandarguments.h"
#include "commandline.h"
#include "covdatabase.h"
#include "outputfield.h"
#include "profilereports.h"
#include "profileswitch.h"
#include "programtranslations.h"
#include "qsettingsbackend.h"

#include <ostream>

namespace {

// The usage and field description, marked for translation in the CommandLineText context and
// handed to the argument parser.
const char kHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape list [--help]\n\n"
    "Prints the collection of the current profile, one record a line, fields separated by tabs:\n"
    "all categories first, then all wallpaper paths, then all effects, each in list order.\n\n"
    "  category   Name  ResizePosition  ResizeQuality  BlendMode  BackgroundColor  ValidTimeFrame\n"
    "             TimeFrom (MM/DD)  TimeTo (MM/DD)\n"
    "  wallpaper  Folder|File  Category  Path\n"
    "  effect     Name  Category  ActiveProbability\n\n"
    "All Categories is the category with the empty name. Words are those of the data files; a\n"
    "BlendMode of none is empty. In names and paths a backslash, tab, line feed and carriage\n"
    "return are written as \\\\, \\t, \\n and \\r, so that every record stays on one line.\n"
    "The current profile is the one stored in the settings, or \"Default\" when the stored one\n"
    "no longer exists ('orviascape profile NAME' changes it). The collection is loaded as the\n"
    "program loads it at start-up: missing categories are added and wallpaper paths of unknown\n"
    "categories are removed, which rewrites the data files. A data file that cannot be read whole\n"
    "is named on standard error with the copy of it that is kept; only its records before the\n"
    "damage are listed, and nothing is removed or rewritten.\n\n"
    "Exit status: 0 listed, 1 the collection could not be loaded or the cleaned files not saved,\n"
    "2 wrong usage.\n");

// Records are printed in the order the help text gives: categories, then paths, then effects, each
// in the database's order. Effect names and categories go through OutputField, while the
// probability is printed as a plain number.
void PrintCollection(const COVDatabase& database, std::ostream& out) {
    for (const COVCategory& category : database.Categories()) {
        out << "category\t";
        PrintCategoryFields(category, out);
        out << '\n';
    }
    for (const COVWallpaperPath& path : database.WallpaperPaths()) {
        out << "wallpaper\t";
        PrintWallpaperFields(path, out);
        out << '\n';
    }
    for (const COVEffect& effect : database.Effects())
        out << "effect\t" << OutputField(effect.Name) << '\t' << OutputField(effect.Category) << '\t'
            << effect.ActiveProbability << '\n';
}

} // namespace

int RunListCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // The parser's string output is not used by this command.
    std::string unused;
    // A returned code ends the command at once, for help or wrong usage; nullopt means go on.
    if (const std::optional<int> exit =
            ParseCommandArguments({"list", kHelp, nullptr}, args, unused, out, err))
        return *exit;

    COVDatabase database;
    bool saveFailed = false;
    // Set before the profile opens, since opening may rewrite cleaned data files and a failed
    // write must not go unnoticed.
    database.SetSaveErrorCallback([&saveFailed] { saveFailed = true; });
    QSettingsBackend settings;
    const ProfileSwitch opened = OpenStoredProfile(database, settings);
    // An unloaded profile is reported with its reason and ends with ExitFailed before anything is
    // printed.
    if (!opened.loaded) {
        ReportProfileNotLoaded("list", opened, database, err);
        return ExitFailed;
    }
    // Damaged-file notes go to standard error ahead of the listing, each with the command's
    // prefix.
    for (const std::string& note : DamagedFileNotes(database))
        err << "orviascape list: " << note << '\n';
    PrintCollection(database, out);
    // Checked after printing. The listing of what was loaded is complete, but the status shows the
    // files on disk were not updated.
    if (saveFailed) {
        err << Utf8(CommandLineText::tr("orviascape list: the cleaned collection could not be saved in %1.")
                        .arg(QString::fromStdString(database.GetProfilesFolder())))
            << '\n';
        return ExitFailed;
    }
    return ExitOk;
}
