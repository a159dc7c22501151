/*
 * Switches a COVDatabase to a profile by name and reports the outcome on a stream;
 * OpenStoredProfile must run Initialize before the switch.
 */
#include "profileswitch.h"

#include "settingshelpers.h"

#include <ostream>

ProfileSwitch SwitchProfile(COVDatabase& database, const std::string& name, SettingsBackend& settings) {
    const std::string* found = database.FindProfile(name);
    ProfileSwitch result;
    // selected records the listed spelling that FindProfile returns, while SetCurrentProfile still
    // gets the name as given.
    result.selected = found ? *found : "Default";
    result.loaded = database.SetCurrentProfile(name, settings);
    return result;
}

ProfileSwitch OpenStoredProfile(COVDatabase& database, SettingsBackend& settings) {
    database.Initialize();
    // The name read from settings goes through the same switch as a pick from the menu.
    return SwitchProfile(database, ReadStoredProfileName(settings), settings);
}

void ReportProfileNotLoaded(const char* command, const ProfileSwitch& result, const COVDatabase& database,
                            std::ostream& err) {
    err << "orviascape " << command << ": cannot read the profile folder of '" << result.selected << "' in "
        << database.GetProfilesFolder() << "; the current profile is '" << database.GetCurrentProfile()
        << "' now.\n";
}

// Writes the untranslated English text straight to err, unlike NoSuchProfileMessage.
void ReportNoSuchProfile(const std::string& name, const COVDatabase& database, std::ostream& err) {
    err << "orviascape profile: there is no profile '" << name << "'; the current profile stays '"
        << database.GetCurrentProfile() << "'. 'orviascape profiles' lists the profiles.\n";
}
