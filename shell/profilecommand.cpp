/*
 * Runs the profile command: it parses one NAME and opens the database with the stored profile, as
 * at start-up. It refuses an unknown name; otherwise it switches to the profile and stores it in
 * the settings.
 */
#include "profilecommand.h"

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
    "Usage: orviascape profile [--help] [--] NAME\n\n"
    "Makes the user profile NAME the current one, as picking it from the program's profile menu\n"
    "does: the profile is stored in the settings and its collection loaded. NAME is matched without\n"
    "regard to case when no profile is spelt exactly so. 'orviascape profiles' lists the profiles.\n"
    "Use '--' before a NAME that begins with '-'.\n\n"
    "Exit status: 0 switched; 1 there is no profile NAME (nothing is changed then), or its folder\n"
    "could not be read (\"Default\" is current then); 2 wrong usage.\n");

} // namespace

int RunProfileCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string name;
    // NAME is the single positional argument; the returned value covers help and wrong usage.
    if (const std::optional<int> exit =
            ParseCommandArguments({"profile", kHelp, "NAME"}, args, name, out, err))
        return *exit;

    COVDatabase database;
    QSettingsBackend settings;
    // The result of opening the stored profile is ignored; only the switch to NAME decides the
    // exit status.
    OpenStoredProfile(database, settings);
    // The profile menu offers only existing profiles; a name typed wrongly must not quietly make
    // "Default" current instead, so it changes nothing.
    if (!database.FindProfile(name)) {
        PrintMessage(err, NoSuchProfileMessage(name, database));
        return ExitFailed;
    }
    const ProfileSwitch switched = SwitchProfile(database, name, settings);
    // Not loaded means NAME exists but its folder could not be read, and the database fell back to
    // Default.
    if (!switched.loaded) {
        ReportProfileNotLoaded("profile", switched, database, err);
        return ExitFailed;
    }
    return ExitOk;
}
