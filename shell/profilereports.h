#pragma once

#include "commandmessage.h"
#include "covdatabase.h"
#include "profileswitch.h"

#include <iosfwd>
#include <string>
#include <vector>

// The message of command that the switch could not load its profile.
CommandMessage ProfileNotLoadedMessage(const char* command, const ProfileSwitch& result,
                                       const COVDatabase& database);
// Prints ProfileNotLoadedMessage on err.
void ReportProfileNotLoaded(const char* command, const ProfileSwitch& result, const COVDatabase& database,
                            std::ostream& err);

// One line for every data file the last load found damaged: which file, and where it is kept.
std::vector<std::string> DamagedFileNotes(const COVDatabase& database);

// The message of the profile command that no profile is called name, so nothing changed.
CommandMessage NoSuchProfileMessage(const std::string& name, const COVDatabase& database);
