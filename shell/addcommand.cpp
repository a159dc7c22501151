/*
 * Runs the add command: the operands and an optional category are parsed, and the paths go on to
 * the shared collection-path runner, which files them under that category and prints what it
 * added.
 */
#include "addcommand.h"

#include "collectionpathedit.h"
#include "commandarguments.h"
#include "commandline.h"
#include "programtranslations.h"

#include <ostream>

namespace {

// Help text marked for translation in the CommandLineText context and handed to the operand parser
// together with the command's name, the operand name and the one option it accepts.
const char kHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape add [--category NAME] [--] PATH...\n\n"
    "Adds files and folders to the collection of the current profile, as dropping them on a\n"
    "category does: a folder as a folder record (every picture below it, with its subfolders), a\n"
    "picture file (BMP, JPEG, GIF or PNG, by its extension) as a file record. Paths that do not\n"
    "exist and files of other formats are named on standard error and not added. Prints each record\n"
    "added, one a line, as 'orviascape list' prints its wallpaper records (without the first field).\n\n"
    "  --category NAME   the category to file them under (default: \"Default\"), matched without\n"
    "                    regard to case when no category is spelt exactly so\n\n"
    "When Orviascape is running, the running copy adds them and shows them at once.\n\n"
    "Exit status: 0 every path added (or held by the category already), 1 a path was left out, there\n"
    "is no category NAME or the collection could not be saved, 2 wrong usage.\n");

} // namespace

int RunAddCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> operands;
    // Holds the default the help names until the parser writes the option's value in its place.
    std::string category = "Default";
    // A value from the parser is an exit status, for example after wrong usage, and ends the
    // command at once; an empty optional means the operands are ready.
    if (const std::optional<int> exit =
            ParseCommandOperands({"add", kHelp, "PATH", "--category"}, args, operands, out, err, &category))
        return *exit;
    // The category goes by address alongside the operands; whatever the runner returns is the
    // command's exit status.
    return RunCollectionPathCommand("add", operands, &category, out, err);
}
