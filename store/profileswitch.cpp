/*
 * Switches a COVDatabase to a named profile and reports which listed profile that name found and
 * whether it loaded; the start-up path calls Initialize before switching.
 */
#include "profileswitch.h"

#include "settingshelpers.h"

ProfileSwitch SwitchProfile(COVDatabase& database, const std::string& name, SettingsBackend& settings) {
    const std::string* found = database.FindProfile(name);
    ProfileSwitch result;
    result.selected = found ? *found : "Default";
    result.loaded = database.SetCurrentProfile(name, settings);
    return result;
}

ProfileSwitch OpenStoredProfile(COVDatabase& database, SettingsBackend& settings) {
    database.Initialize();
    return SwitchProfile(database, ReadStoredProfileName(settings), settings);
}
