/*
 * Builds the command-line messages about profile switching and damaged data files. The
 * CommandMessage functions keep the untranslated text, marked with QT_TRANSLATE_NOOP, together
 * with its context and arguments, so it can be translated where it is printed. DamagedFileNotes
 * translates at once and returns UTF-8 lines.
 */
#include "profilereports.h"

#include "programtranslations.h"

CommandMessage ProfileNotLoadedMessage(const char* command, const ProfileSwitch& result,
                                       const COVDatabase& database) {
    // The arguments fill %1 with the selected profile, %2 with the profiles folder and %3 with the
    // profile that is current after the fallback.
    return {
        QString::fromUtf8(command),
        "CommandLineText",
        QT_TRANSLATE_NOOP("CommandLineText",
                          "cannot read the profile folder of '%1' in %2; the current profile is '%3' now."),
        {{QString::fromStdString(result.selected)},
         {QString::fromStdString(database.GetProfilesFolder())},
         {QString::fromStdString(database.GetCurrentProfile())}}};
}

void ReportProfileNotLoaded(const char* command, const ProfileSwitch& result, const COVDatabase& database,
                            std::ostream& err) {
    PrintMessage(err, ProfileNotLoadedMessage(command, result, database));
}

std::vector<std::string> DamagedFileNotes(const COVDatabase& database) {
    std::vector<std::string> notes;
    for (const COVDatabase::DamagedFile& file : database.DamagedFiles()) {
        // kept picks the wording: either a copy has already been made, or a move is still to come
        // when the file is saved.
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

CommandMessage NoSuchProfileMessage(const std::string& name, const COVDatabase& database) {
    // The command name is fixed to profile; %1 is the name as typed, %2 the unchanged current
    // profile.
    return {"profile",
            "CommandLineText",
            QT_TRANSLATE_NOOP("CommandLineText", "there is no profile '%1'; the current profile stays '%2'. "
                                                 "'orviascape profiles' lists the profiles."),
            {{QString::fromStdString(name)}, {QString::fromStdString(database.GetCurrentProfile())}}};
}
