/*
 * Runs the trash command. It takes --yes out of the words, answers --help through the desktop
 * session and checks --size and --monitors. It then reads the last shown wallpaper's path from the
 * settings and, without --yes, asks on the terminal. When SendWordsToRunningCopy gives back an
 * exit status, the command ends with it. Otherwise the session opens the profile,
 * TrashWallpaperPicture moves the picture and drops its records, and the session changes the
 * wallpaper and reports. Asking comes after the argument check and before anything is sent or
 * moved, so a refusal leaves everything as it was.
 */
#include "trashcommand.h"

#include "commandarguments.h"
#include "commandline.h"
#include "desktopcommandsession.h"
#include "outputfield.h"
#include "programtranslations.h"
#include "qsettingsbackend.h"
#include "runningcopycommands.h"
#include "settingshelpers.h"
#include "wallpaperremoval.h"

#include <unistd.h>

#include <algorithm>
#include <iostream>

namespace {

// Head and tail of the help, handed to the session's Open with the command name. QT_TRANSLATE_NOOP
// only marks them, so they are translated under CommandLineText when shown.
const char kHelpHead[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Usage: orviascape trash [--yes] [--size WxH | --monitors LAYOUT]\n\n"
    "Moves the picture of the wallpaper shown to the trash, as \"Move This Wallpaper to Trash\" does,\n"
    "so that the file manager can restore it; its file records leave the collection. Then changes\n"
    "the wallpaper as 'orviascape change' does and prints the path of the wallpaper shown next.\n\n"
    "  --yes               move it without asking; without it the command asks on the terminal,\n"
    "                      and refuses when not run on one\n");
const char kHelpTail[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "When Orviascape is running, the running copy moves the picture and changes the wallpaper.\n\n"
    "Exit status: 0 moved and changed, 1 no wallpaper has been shown yet, the answer was no, the\n"
    "picture could not be moved, a file could not be written or the next wallpaper could not be\n"
    "shown, 2 wrong usage (also: no --yes and no terminal to ask on).\n");

// Takes "--yes" (or "-y") out of args, before a "--"; whether it was there.
bool TakeYes(std::vector<std::string>& args) {
    // Only words before the first "--" are options; a "--yes" after it is an operand and stays.
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    // remove_if keeps the other words in order at the front and returns where the leftovers start.
    // For {"-y","--size","1x1","--","--yes"}, optionsEnd is index 3 and yes ends up at index 2, so
    // the erase leaves {"--size","1x1","--","--yes"}.
    const auto yes = std::remove_if(args.begin(), optionsEnd,
                                    [](const std::string& arg) { return arg == "--yes" || arg == "-y"; });
    // Repeated --yes or -y words are all taken out; one is enough to count.
    const bool given = yes != optionsEnd;
    args.erase(yes, optionsEnd);
    return given;
}

// Asks on err whether the picture at path goes to the trash; true for an answer of yes.
bool Confirm(const std::string& path, std::istream& in, std::ostream& err) {
    // The question goes to err, so that out carries only what the command reports.
    err << Utf8(CommandLineText::tr("Move %1 to the trash? [y/N] ")
                    .arg(QString::fromStdString(OutputField(path))))
        << std::flush;
    std::string answer;
    // End of input, such as a closed standard input, counts as no.
    if (!std::getline(in, answer))
        return false;
    const QString reply = QString::fromStdString(answer).trimmed().toLower();
    // The translation's own word for yes counts as well as the English one.
    const QString yes = CommandLineText::tr("yes");
    // Any non-empty start of "yes" or of its translation is a yes: "y", "ye" and "yes" are, while
    // "yep" and an empty answer are not.
    return !reply.isEmpty() && (QStringLiteral("yes").startsWith(reply) || yes.startsWith(reply));
}

} // namespace

// Reads answers from standard input, which counts as a terminal only when isatty returns 1.
int RunTrashCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    return RunTrashCommand(args, std::cin, isatty(STDIN_FILENO) == 1, out, err);
}

int RunTrashCommand(const std::vector<std::string>& arguments, std::istream& in, bool onTerminal,
                    std::ostream& out, std::ostream& err) {
    // A copy is made because TakeYes edits the words.
    std::vector<std::string> args = arguments;
    const bool yes = TakeYes(args);
    DesktopCommandSession session;
    std::string unused;
    const auto optionsEnd = std::find(args.begin(), args.end(), "--");
    // Help is looked for only before "--". Open prints it, and an Open that returns nothing still
    // ends with ExitOk.
    if (std::any_of(args.begin(), optionsEnd,
                    [](const std::string& arg) { return arg == "--help" || arg == "-h"; }))
        return session.Open({"trash", kHelpHead, kHelpTail}, args, unused, out, err).value_or(ExitOk);
    // The arguments are checked before anything is asked; the screen is read only when it is needed.
    std::string size;
    std::string monitors;
    if (const std::optional<int> exit = ParseCommandArguments({"trash", "", nullptr, "--size", "--monitors"},
                                                              args, unused, out, err, &size, &monitors))
        return *exit;
    // The running copy stores the wallpaper it shows, so the settings name the same picture for both.
    const std::string path = [] {
        QSettingsBackend settings;
        return ReadLastWallpaper(settings).Path;
    }();
    // An empty path means no wallpaper was stored as shown. The message gets the command name and
    // the exit is 1.
    if (path.empty()) {
        CommandMessage nothing = NothingShownMessage();
        nothing.command = "trash";
        PrintMessage(err, nothing);
        return ExitFailed;
    }
    // Without --yes and without a terminal it is a usage error (2), as the help says.
    if (!yes && !onTerminal) {
        err << Utf8(
                   CommandLineText::tr("orviascape trash: there is no terminal to ask on; give --yes to move "
                                       "the wallpaper to the trash without asking."))
            << '\n';
        return ExitUsage;
    }
    // An answer other than yes ends with 1 and nothing moved.
    if (!yes && !Confirm(path, in, err))
        return ExitFailed;
    // The path read here is sent with the word, so the running copy trashes the same picture that
    // was asked about.
    if (const std::optional<int> exit =
            SendWordsToRunningCopy({QStringLiteral("trash"), QString::fromStdString(path)}, out, err))
        return *exit;

    if (const std::optional<int> exit = session.Open({"trash", kHelpHead, kHelpTail}, args, unused, out, err))
        return *exit;
    // On failure the wallpaper is not changed. The message gets its command here, since
    // TrashWallpaperPicture leaves it empty.
    if (std::optional<CommandMessage> failure = TrashWallpaperPicture(session.database(), path)) {
        failure->command = "trash";
        PrintMessage(err, *failure);
        return ExitFailed;
    }
    // The exit status of the change is the command's own.
    return session.ChangeAndReport("trash", out, err);
}
