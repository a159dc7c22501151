/*
 * Lists the categories of the stored profile, one line each in collection order, through the
 * category field printer that the list command also uses.
 */
#include "categoriescommand.h"

#include "collectionfields.h"
#include "commandarguments.h"
#include "commandline.h"
#include "covdatabase.h"
#include "profilereports.h"
#include "profileswitch.h"
#include "qsettingsbackend.h"

#include <QtGlobal>

#include <ostream>

namespace {

const char kHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape categories\n\n"
    "Prints the categories of the current profile with their settings, one a line, in the order of\n"
    "the collection, fields separated by tabs as 'orviascape list' prints its category records\n"
    "(without the first field):\n\n"
    "  Name  ResizePosition  ResizeQuality  BlendMode  BackgroundColor  ValidTimeFrame\n"
    "  TimeFrom (MM/DD)  TimeTo (MM/DD)\n\n"
    "All Categories is the category with the empty name; its settings are the ones a category set\n"
    "to Default takes.\n\n"
    "Exit status: 0 listed, 1 the profile could not be loaded, 2 wrong usage.\n");

} // namespace

int RunCategoriesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // No operand is accepted; the string exists only because the parser needs somewhere to put
    // one.
    std::string unused;
    if (const std::optional<int> exit =
            ParseCommandArguments({"categories", kHelp, nullptr}, args, unused, out, err))
        return *exit;
    COVDatabase database;
    QSettingsBackend settings;
    const ProfileSwitch opened = OpenStoredProfile(database, settings);
    // A profile that fails to load is reported under the command's name and gives status 1;
    // nothing is printed to out.
    if (!opened.loaded) {
        ReportProfileNotLoaded("categories", opened, database, err);
        return ExitFailed;
    }
    // All Categories appears among them as the category whose name is empty.
    for (const COVCategory& category : database.Categories()) {
        PrintCategoryFields(category, out);
        // The field printer does not end the line itself, so each record's newline is added here.
        out << '\n';
    }
    return ExitOk;
}
