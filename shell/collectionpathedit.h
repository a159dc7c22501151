#pragma once

#include "commandmessage.h"
#include "covwallpaperpath.h"

#include <iosfwd>
#include <string>
#include <vector>

class COVDatabase;

// What "orviascape add" and "orviascape remove" did to the collection, path by path.
struct CollectionPathEdit {
    // add: the category the paths went to, in its spelling in the collection; empty when no category
    // has the name asked for (or it is All Categories), and nothing was added.
    std::string category;
    // The records added or removed, in order.
    std::vector<COVWallpaperPath> changed;
    // add: paths the category holds already.
    std::vector<std::string> alreadyHeld;
    // add: paths naming no file or folder.
    std::vector<std::string> missing;
    // remove: paths no record names.
    std::vector<std::string> notInCollection;
    // add: files whose extension names no picture format the program reads.
    std::vector<std::string> unknownFormat;
    // The data file that could not be written; empty when saved or nothing changed.
    std::string unsavedFile;
};

// The path as an absolute one, from the working folder when relative, "." and ".." steps resolved
// by their names and trailing slashes removed: what the collection stores and a running copy, in
// another working folder, understands.
std::string AbsoluteCollectionPath(const std::string& path);

// Adds paths (absolute) to the category that categoryName names (exactly, or else without regard to
// case), as a drop onto that category does: a folder as a folder record, a picture file as a file
// record. Paths that name nothing, files of other formats and paths the category holds are left out
// and listed. Sorts and saves the wallpaper list when anything was added.
CollectionPathEdit AddCollectionPaths(COVDatabase& database, const std::vector<std::string>& paths,
                                      const std::string& categoryName);

// Removes every record (folder or file, in any category) of each of paths (absolute, compared
// exactly). Saves the wallpaper list when anything was removed.
CollectionPathEdit RemoveCollectionPaths(COVDatabase& database, const std::vector<std::string>& paths);

// What an edit of the collection's paths tells its user: the records changed, one a line as
// PrintWallpaperFields writes them, for standard output; a message naming the command for each path
// left out; and the exit status, ExitOk when every path was added or removed or held already.
struct CollectionPathReport {
    int exit = 0;
    std::string out;
    QList<CommandMessage> messages;
};

// The report of edit (categoryName is the category asked for).
CollectionPathReport ReportCollectionPathEdit(const char* command, const CollectionPathEdit& edit,
                                              const std::string& categoryName);

// Runs "orviascape add" (category given: the name asked for) or "orviascape remove" (category
// nullptr) for the operands as typed: through the running copy when one runs, otherwise on the
// stored profile's collection; reports as ReportCollectionPathEdit does. Returns the exit status.
int RunCollectionPathCommand(const char* command, const std::vector<std::string>& operands,
                             const std::string* category, std::ostream& out, std::ostream& err);
