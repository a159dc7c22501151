/*
 * Runs the profiles command: it opens the database as the program does at start-up, which may
 * store and load the profile it settles on. It then prints every profile name and marks the
 * current one with a tab and '*'.
 */
#include "profilescommand.h"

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
    "Usage: orviascape profiles [--help]\n\n"
    "Prints the user profiles, one name a line, sorted without regard to case. The current profile\n"
    "is followed by a tab and '*'. It is the one stored in the settings, or \"Default\" when the\n"
    "stored one no longer exists; as at the program's start-up, the profile found is stored and its\n"
    "collection loaded.\n\n"
    "Exit status: 0 listed, 1 the stored profile could not be loaded (\"Default\" is current then;\n"
    "the list is still printed), 2 wrong usage.\n");

} // namespace

int RunProfilesCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string unused;
    if (const std::optional<int> exit =
            ParseCommandArguments({"profiles", kHelp, nullptr}, args, unused, out, err))
        return *exit;

    COVDatabase database;
    QSettingsBackend settings;
    // Kept until after the listing, so the list is printed even when the stored profile failed to
    // load.
    const ProfileSwitch opened = OpenStoredProfile(database, settings);
    // Profile names hold no tabs or line breaks (the name check refuses them), so a name is one line.
    for (const std::string& profile : database.Profiles()) {
        out << profile;
        // Compared after opening, so the mark sits on Default when the stored profile no longer
        // exists or failed to load.
        if (profile == database.GetCurrentProfile())
            out << "\t*";
        out << '\n';
    }
    if (!opened.loaded) {
        ReportProfileNotLoaded("profiles", opened, database, err);
        return ExitFailed;
    }
    return ExitOk;
}
