#include "profilereports.h"

#include "programtranslations.h"

#include <ostream>

void ReportProfileNotLoaded(const char* command, const ProfileSwitch& result, const COVDatabase& database,
                            std::ostream& err) {
    err << Utf8(
               CommandLineText::tr("orviascape %1: cannot read the profile folder of '%2' in %3; the current "
                                   "profile is '%4' now.")
                   .arg(QString::fromUtf8(command), QString::fromStdString(result.selected),
                        QString::fromStdString(database.GetProfilesFolder()),
                        QString::fromStdString(database.GetCurrentProfile())))
        << '\n';
}

std::vector<std::string> DamagedFileNotes(const COVDatabase& database) {
    std::vector<std::string> notes;
    for (const COVDatabase::DamagedFile& file : database.DamagedFiles()) {
        const QString text =
            file.kept
                ? CommandLineText::tr("%1 could not be read whole; only the records before the damage are "
                                      "used, nothing is cleaned up, and a copy of it is kept as %2.")
                : CommandLineText::tr("%1 could not be read whole; only the records before the damage are "
                                      "used, nothing is cleaned up, and it will be moved to %2 before it "
                                      "is saved again.");
        notes.push_back(Utf8(text.arg(QString::fromStdString(file.path), QString::fromStdString(file.copy))));
    }
    return notes;
}

void ReportNoSuchProfile(const std::string& name, const COVDatabase& database, std::ostream& err) {
    err << Utf8(CommandLineText::tr("orviascape profile: there is no profile '%1'; the current profile stays "
                                    "'%2'. 'orviascape profiles' lists the profiles.")
                    .arg(QString::fromStdString(name), QString::fromStdString(database.GetCurrentProfile())))
        << '\n';
}
