#pragma once

#include "covdatabase.h"
#include "settingsbackend.h"

#include <iosfwd>
#include <string>
#include <vector>

// What switching the database to a profile by name gave.
struct ProfileSwitch {
    std::string selected; // the listed profile the name found, or "Default" when it found none
    bool loaded = false;  // false: that profile could not be loaded, and "Default" is current now
};

// Switches to the profile name finds, as the profile menu does (COVDatabase::SetCurrentProfile).
ProfileSwitch SwitchProfile(COVDatabase& database, const std::string& name, SettingsBackend& settings);

// Sets the database up as the program does at start-up: Initialize, then a switch to the profile
// stored in settings (a stored profile that no longer exists selects "Default").
ProfileSwitch OpenStoredProfile(COVDatabase& database, SettingsBackend& settings);

// Tells the user on err that the switch could not load its profile.
void ReportProfileNotLoaded(const char* command, const ProfileSwitch& result, const COVDatabase& database,
                            std::ostream& err);

// One line for every data file the last load found damaged: which file, and where it is kept.
std::vector<std::string> DamagedFileNotes(const COVDatabase& database);

// Tells the user on err that no profile is called name, so nothing changed.
void ReportNoSuchProfile(const std::string& name, const COVDatabase& database, std::ostream& err);
