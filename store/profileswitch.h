#pragma once

#include "covdatabase.h"
#include "settingsbackend.h"

#include <string>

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
