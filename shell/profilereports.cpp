#include "profilereports.h"

#include <ostream>

void ReportProfileNotLoaded(const char* command, const ProfileSwitch& result, const COVDatabase& database,
                            std::ostream& err) {
    err << "orviascape " << command << ": cannot read the profile folder of '" << result.selected << "' in "
        << database.GetProfilesFolder() << "; the current profile is '" << database.GetCurrentProfile()
        << "' now.\n";
}

std::vector<std::string> DamagedFileNotes(const COVDatabase& database) {
    std::vector<std::string> notes;
    for (const COVDatabase::DamagedFile& file : database.DamagedFiles()) {
        const std::string where = file.kept
                                      ? "a copy of it is kept as " + file.copy + "."
                                      : "it will be moved to " + file.copy + " before it is saved again.";
        notes.push_back(file.path +
                        " could not be read whole; only the records before the damage are used, "
                        "nothing is cleaned up, and " +
                        where);
    }
    return notes;
}

void ReportNoSuchProfile(const std::string& name, const COVDatabase& database, std::ostream& err) {
    err << "orviascape profile: there is no profile '" << name << "'; the current profile stays '"
        << database.GetCurrentProfile() << "'. 'orviascape profiles' lists the profiles.\n";
}
