#pragma once

#include "covdatabase.h"
#include "profileswitch.h"

#include <iosfwd>
#include <string>
#include <vector>

// Tells the user on err that the switch could not load its profile.
void ReportProfileNotLoaded(const char* command, const ProfileSwitch& result, const COVDatabase& database,
                            std::ostream& err);

// One line for every data file the last load found damaged: which file, and where it is kept.
std::vector<std::string> DamagedFileNotes(const COVDatabase& database);

// Tells the user on err that no profile is called name, so nothing changed.
void ReportNoSuchProfile(const std::string& name, const COVDatabase& database, std::ostream& err);
