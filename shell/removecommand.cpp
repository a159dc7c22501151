/*
 * Runs the remove command of the command line: it collects the PATH operands and passes them,
 * under the name "remove", to RunCollectionPathCommand, which produces the exit status.
 */
#include "removecommand.h"

#include "collectionpathedit.h"
#include "commandarguments.h"
#include "commandline.h"
#include "programtranslations.h"

#include <ostream>

namespace {

const char kHelp[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape remove [--] PATH...\n\n"
    "Removes every record of each PATH from the collection of the current profile, a folder record\n"
    "or a file record, in whichever category; the files themselves stay where they are. Prints each\n"
    "record removed, one a line, as 'orviascape add' does. A path of no record is named on standard\n"
    "error.\n\n"
    "When Orviascape is running, the running copy removes them.\n\n"
    "Exit status: 0 every path removed, 1 a path was in no record or the collection could not be\n"
    "saved, 2 wrong usage.\n");

} // namespace

// When the operand parser settles the exit status itself, that status is returned at once and no
// path is passed on.
int RunRemoveCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> operands;
    if (const std::optional<int> exit =
            ParseCommandOperands({"remove", kHelp, "PATH"}, args, operands, out, err))
        return *exit;
    return RunCollectionPathCommand("remove", operands, nullptr, out, err);
}
