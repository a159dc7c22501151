/*
 * Carries out the add and remove commands on a profile's wallpaper list and turns the outcome into
 * printed records, messages and an exit status. RunCollectionPathCommand first makes the operands
 * absolute and offers them to a running copy; only when none answers does it open the stored
 * profile itself. AddCollectionPaths or RemoveCollectionPaths then edit the database's wallpaper
 * records, save them when something changed, and record what happened to each path in a
 * CollectionPathEdit. ReportCollectionPathEdit reads only that struct, the command word and the
 * asked-for category name.
 */
#include "collectionpathedit.h"

#include "collectionfields.h"
#include "commandline.h"
#include "covdatabase.h"
#include "datafilenames.h"
#include "folderpaths.h"
#include "imagefile.h"
#include "nocase.h"
#include "outputfield.h"
#include "profilereports.h"
#include "profileswitch.h"
#include "programtranslations.h"
#include "qsettingsbackend.h"
#include "runningcopycommands.h"

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <system_error>

namespace {

// The category categoryName names: exactly so, or else the first equal without regard to case; never
// All Categories, which holds no wallpapers.
const COVCategory* FindNamedCategory(const COVDatabase& database, const std::string& categoryName) {
    // An empty name never matches, and the case-blind search below likewise skips categories whose
    // name is empty.
    if (categoryName.empty())
        return nullptr;
    // An exact match beats a case-blind one: with categories 'Cats' and 'cats', asking for 'cats'
    // picks the second, although the first comes earlier.
    if (const COVCategory* exact = database.FindCategory(categoryName))
        return exact;
    const auto& categories = database.Categories();
    const auto found = std::find_if(categories.begin(), categories.end(), [&](const COVCategory& category) {
        return !category.Name.empty() && EqualsNoCase(category.Name, categoryName);
    });
    return found == categories.end() ? nullptr : &*found;
}

// A message of the command about one path, its text a catalogue entry of "orviascape %1: ..." form.
CommandMessage PathMessage(const char* command, const char* text, const std::string& path,
                           const QString& more = {}) {
    // The path is escaped with OutputField so it reads as in the printed records; the parts fill
    // %1 with the command, %2 with the path and, when given, %3 with more.
    QList<MessagePart> parts{{QString::fromUtf8(command)}, {QString::fromStdString(OutputField(path))}};
    if (!more.isEmpty())
        parts.append({more});
    return {{}, "CommandLineText", text, parts};
}

} // namespace

std::string AbsoluteCollectionPath(const std::string& path) {
    std::error_code error;
    // If absolute reports an error, the path is kept as typed but is still normalized.
    // lexically_normal resolves '..' by name without following links, so /a/link/../b becomes
    // /a/b.
    std::filesystem::path absolute = std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    return RemoveTrailingSlashes(absolute.lexically_normal().string());
}

CollectionPathEdit AddCollectionPaths(COVDatabase& database, const std::vector<std::string>& paths,
                                      const std::string& categoryName) {
    CollectionPathEdit edit;
    // An unknown name leaves edit.category empty, which ReportCollectionPathEdit takes as the sign
    // that no category was found.
    const COVCategory* category = FindNamedCategory(database, categoryName);
    if (!category)
        return edit;
    // Records take the collection's spelling, so 'cats' typed for the category 'Cats' stores
    // 'Cats'.
    edit.category = category->Name;
    for (const std::string& path : paths) {
        std::error_code error;
        // The error is not checked: when the status cannot be read, exists() is false for it, so
        // the path is reported as missing.
        const std::filesystem::file_status status = std::filesystem::status(path, error);
        int32_t type = WPT_None;
        // A folder is taken as it is, without looking inside; for a file, ImageFormatFromPath
        // decides whether it counts as a picture.
        if (std::filesystem::is_directory(status))
            type = WPT_Folder;
        else if (!std::filesystem::exists(status))
            edit.missing.push_back(path);
        else if (ImageFormatFromPath(path) == ImageFormat::Unsupported)
            edit.unknownFormat.push_back(path);
        else
            type = WPT_File;
        // WPT_None marks a path already listed as missing or of unknown format, so it is neither
        // added nor counted as held.
        if (type == WPT_None)
            continue;
        // A false return from AddWallpaperPath is taken to mean that the category holds the path
        // already.
        if (database.AddWallpaperPath(type, edit.category, path))
            edit.changed.push_back({type, edit.category, path});
        else
            edit.alreadyHeld.push_back(path);
    }
    // With nothing added, nothing is sorted or written, so a run of refused paths leaves the data
    // file untouched.
    if (edit.changed.empty())
        return edit;
    // Only the database's list is sorted; changed keeps the order in which the paths were given.
    database.SortWallpaperPaths();
    if (!database.SaveWallpaperPaths())
        edit.unsavedFile = database.ProfileFilePath(kWallpapersFile);
    return edit;
}

CollectionPathEdit RemoveCollectionPaths(COVDatabase& database, const std::vector<std::string>& paths) {
    CollectionPathEdit edit;
    // The records are edited in place through this reference, so each removal is in the database
    // before it is saved.
    std::vector<COVWallpaperPath>& records = database.WallpaperPaths();
    for (const std::string& path : paths) {
        // stable_partition moves every record of this path to the end and keeps the others in
        // their order; the comparison is exact, so a path that differs only in case finds nothing.
        const auto removed =
            std::stable_partition(records.begin(), records.end(),
                                  [&](const COVWallpaperPath& record) { return record.Path != path; });
        if (removed == records.end())
            edit.notInCollection.push_back(path);
        // Each record of the path goes to changed, so a path held by two categories gives two
        // lines; a path given twice is found the first time only and is then listed as not in the
        // collection.
        edit.changed.insert(edit.changed.end(), removed, records.end());
        records.erase(removed, records.end());
    }
    // No sort is needed here, because removal keeps the remaining records in their order.
    if (!edit.changed.empty() && !database.SaveWallpaperPaths())
        edit.unsavedFile = database.ProfileFilePath(kWallpapersFile);
    return edit;
}

CollectionPathReport ReportCollectionPathEdit(const char* command, const CollectionPathEdit& edit,
                                              const std::string& categoryName) {
    CollectionPathReport report;
    // Only add can fail to find a category; the report is then this one message, with no records
    // printed.
    if (std::string_view(command) == "add" && edit.category.empty()) {
        report.messages.append(PathMessage(
            command,
            QT_TRANSLATE_NOOP("CommandLineText", "orviascape %1: there is no category '%2' to hold "
                                                 "wallpapers; 'orviascape categories' lists them."),
            categoryName));
        report.exit = ExitFailed;
        return report;
    }
    // The changed records are printed even when the save below fails, so the output shows what was
    // changed in memory.
    std::ostringstream out;
    for (const COVWallpaperPath& record : edit.changed) {
        PrintWallpaperFields(record, out);
        out << '\n';
    }
    report.out = out.str();
    const auto each = [&](const char* text, const std::vector<std::string>& paths) {
        for (const std::string& path : paths)
            report.messages.append(PathMessage(command, text, path));
    };
    each(QT_TRANSLATE_NOOP("CommandLineText", "orviascape %1: %2: no such file or folder; not added."),
         edit.missing);
    each(
        QT_TRANSLATE_NOOP("CommandLineText",
                          "orviascape %1: %2 is not a picture of a known format (BMP, JPEG, GIF or PNG); not "
                          "added."),
        edit.unknownFormat);
    each(QT_TRANSLATE_NOOP("CommandLineText", "orviascape %1: %2 is in no record of the collection."),
         edit.notInCollection);
    // Paths held already name the category in its collection spelling as %3 but do not make the
    // exit status fail.
    for (const std::string& path : edit.alreadyHeld)
        report.messages.append(PathMessage(
            command, QT_TRANSLATE_NOOP("CommandLineText", "orviascape %1: %2 is in the category %3 already."),
            path, QString::fromStdString(edit.category)));
    // A failed save fails the command even when every path was accepted.
    if (!edit.unsavedFile.empty()) {
        report.messages.append(
            {{},
             "CommandLineText",
             QT_TRANSLATE_NOOP("CommandLineText", "orviascape %1: %2 could not be written."),
             {{QString::fromUtf8(command)}, {QString::fromStdString(edit.unsavedFile)}}});
        report.exit = ExitFailed;
        return report;
    }
    // Adding one new file and one held one exits ExitOk; one new file and one missing path exit
    // ExitFailed, although the new file was saved.
    report.exit = edit.missing.empty() && edit.unknownFormat.empty() && edit.notInCollection.empty()
                      ? ExitOk
                      : ExitFailed;
    return report;
}

int RunCollectionPathCommand(const char* command, const std::vector<std::string>& operands,
                             const std::string* category, std::ostream& out, std::ostream& err) {
    std::vector<std::string> paths;
    // The words the running copy receives: the command, the category for add, then the absolute
    // paths, so relative operands mean the same in its working folder.
    QStringList words{QString::fromUtf8(command)};
    if (category)
        words << QString::fromStdString(*category);
    for (const std::string& operand : operands) {
        paths.push_back(AbsoluteCollectionPath(operand));
        words << QString::fromStdString(paths.back());
    }
    // When a running copy answers, its exit status is returned and the collection is not opened
    // here.
    if (const std::optional<int> exit = SendWordsToRunningCopy(words, out, err))
        return *exit;

    COVDatabase database;
    QSettingsBackend settings;
    // Otherwise the profile stored in the settings is loaded into this process's own database.
    const ProfileSwitch opened = OpenStoredProfile(database, settings);
    if (!opened.loaded) {
        ReportProfileNotLoaded(command, opened, database, err);
        return ExitFailed;
    }
    const CollectionPathEdit edit =
        category ? AddCollectionPaths(database, paths, *category) : RemoveCollectionPaths(database, paths);
    const CollectionPathReport report =
        ReportCollectionPathEdit(command, edit, category ? *category : std::string());
    out << report.out;
    for (const CommandMessage& message : report.messages)
        PrintMessage(err, message);
    return report.exit;
}
