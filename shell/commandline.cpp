/*
 * Dispatches the program's top-level command line and prints its help. kCommands is the one table
 * that RunCommandLine searches by name and PrintHelp lists, so a row added to it is both runnable
 * and shown in the help. The help texts are only marked with QT_TRANSLATE_NOOP in the
 * CommandLineText context and are translated when printed. Each command's run function receives
 * the arguments after the command word and both streams, and returns the exit status.
 */
#include "commandline.h"

#include "addcommand.h"
#include "applycommand.h"
#include "candidatescommand.h"
#include "categoriescommand.h"
#include "changecommand.h"
#include "composecommand.h"
#include "currentcommand.h"
#include "excludecommand.h"
#include "listcommand.h"
#include "previouscommand.h"
#include "profilecommand.h"
#include "profilescommand.h"
#include "programtranslations.h"
#include "refreshcommand.h"
#include "removecommand.h"
#include "runningcopycommands.h"
#include "sourcecommand.h"
#include "trashcommand.h"

#include <ostream>
#include <sstream>

namespace {

// One row a command; each command lives in a file of its own.
const CommandLineCommand kCommands[] = {
    {"list", "list",
     QT_TRANSLATE_NOOP("CommandLineText", "Print the collection of the current profile, one record a line."),
     RunListCommand},
    {"profiles", "profiles",
     QT_TRANSLATE_NOOP("CommandLineText",
                       "Print the user profiles, one a line, the current one marked with '*'."),
     RunProfilesCommand},
    {"profile", "profile NAME",
     QT_TRANSLATE_NOOP("CommandLineText", "Make the user profile NAME the current one."), RunProfileCommand},
    {"candidates", "candidates",
     QT_TRANSLATE_NOOP("CommandLineText", "Print today's candidate wallpapers, one a line, in order."),
     RunCandidatesCommand},
    {"change", "change [--size WxH | --monitors LAYOUT]",
     QT_TRANSLATE_NOOP("CommandLineText", "Change the desktop wallpaper now and print the path installed."),
     RunChangeCommand},
    {"previous", "previous [--size WxH | --monitors LAYOUT]",
     QT_TRANSLATE_NOOP("CommandLineText",
                       "Show the wallpaper shown before the current one again and print its path."),
     RunPreviousCommand},
    {"current", "current [--credit]",
     QT_TRANSLATE_NOOP(
         "CommandLineText",
         "Print the category and path of the wallpaper shown last, or with --credit its credit."),
     RunCurrentCommand},
    {"refresh", "refresh [--size WxH | --monitors LAYOUT]",
     QT_TRANSLATE_NOOP("CommandLineText", "Show the wallpaper installed last again, composed anew."),
     RunRefreshCommand},
    {"apply", "apply FILE [--size WxH | --monitors LAYOUT]",
     QT_TRANSLATE_NOOP("CommandLineText",
                       "Compose FILE with the All Categories settings and show it on the desktop."),
     RunApplyCommand},
    {"compose", "compose SRC OUT [--size WxH] [--position P] [--quality Q] [--background TEXT] ...",
     QT_TRANSLATE_NOOP("CommandLineText",
                       "Compose one image file into a screen-size bitmap ('orviascape compose --help')."),
     RunComposeCommand},
    {"exclude", "exclude [--size WxH | --monitors LAYOUT]",
     QT_TRANSLATE_NOOP("CommandLineText",
                       "Take the wallpaper shown out of the rotation and show the next one."),
     RunExcludeCommand},
    {"trash", "trash [--yes] [--size WxH | --monitors LAYOUT]",
     QT_TRANSLATE_NOOP("CommandLineText",
                       "Move the picture of the wallpaper shown to the trash and show the next one."),
     RunTrashCommand},
    {"add", "add PATH... [--category NAME]",
     QT_TRANSLATE_NOOP("CommandLineText", "Add files and folders to the collection of the current profile."),
     RunAddCommand},
    {"remove", "remove PATH...",
     QT_TRANSLATE_NOOP("CommandLineText", "Remove the records of files and folders from the collection."),
     RunRemoveCommand},
    {"categories", "categories",
     QT_TRANSLATE_NOOP("CommandLineText", "Print the categories with their settings, one a line."),
     RunCategoriesCommand},
    {"source", "source add|list|fetch|remove ...",
     QT_TRANSLATE_NOOP(
         "CommandLineText",
         "Add, list, fetch or remove the online sources of new pictures ('orviascape source --help')."),
     RunSourceCommand},
    {"show", "show", QT_TRANSLATE_NOOP("CommandLineText", "Bring the window of the running Orviascape up."),
     RunShowCommand},
    {"exit", "exit",
     QT_TRANSLATE_NOOP("CommandLineText", "End the running Orviascape, as its Exit command does."),
     RunExitCommand},
};

// One catalogue entry with its own line breaks, so a translation sets its own line lengths;
// PrintHelp adds one newline after it, leaving a blank line.
const char kDescription[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "Orviascape keeps a collection of wallpapers in categories and changes the desktop\n"
    "wallpaper on a schedule. Without a command it starts, in the notification area; when it\n"
    "runs already, its window comes up. /startup is the start at log-on, which ends at once\n"
    "when starting at log-on is switched off. When Orviascape runs, change, previous, refresh,\n"
    "profile, exclude, trash, add, remove and source are carried out by the running copy.\n");

// These codes are plain text shown to the user, not taken from ExitOk, ExitFailed and ExitUsage,
// so the text and those values have to agree.
const char kExitStatus[] =
    QT_TRANSLATE_NOOP("CommandLineText",
                      "  0  the command did what it was asked\n"
                      "  1  it failed; the reason is written to standard error\n"
                      "  2  wrong usage: an unknown command or option, or a missing or malformed argument\n");

// Listed for the user only; nothing in this file reads these variables.
const char kEnvironment[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "  ORVIASCAPE_DESKTOP   the desktop backend to use instead of the one chosen from the session:\n"
    "                       gnome, cinnamon, mate, kde, xfce, sway, hyprland, wlroots, lxqt, x11,\n"
    "                       command or file\n"
    "  ORVIASCAPE_FEED_URL  the address of the new-wallpaper feed, instead of the built-in one\n"
    "  ORVIASCAPE_SOURCE_URL_BING, ORVIASCAPE_SOURCE_URL_COMMONS, ORVIASCAPE_SOURCE_URL_APOD,\n"
    "  ORVIASCAPE_SOURCE_URL_WALLHAVEN\n"
    "                       the base address of an online source's provider, instead of its own\n"
    "  XDG_CONFIG_HOME      holds the settings (default ~/.config)\n"
    "  XDG_DATA_HOME        holds the collection and the composed wallpaper (default ~/.local/share)\n"
    "  XDG_CACHE_HOME       holds downloaded thumbnails (default ~/.cache)\n"
    "  XDG_RUNTIME_DIR      holds the running copy's socket and lock\n"
    "  XDG_CURRENT_DESKTOP  names the desktop whose backend is chosen\n"
    "  HYPRLAND_INSTANCE_SIGNATURE\n"
    "                       set by Hyprland: chooses the hyprland backend\n"
    "  WAYLAND_DISPLAY      set on any Wayland compositor: without a known desktop, chooses the\n"
    "                       wlroots backend (swaybg)\n");

// Each entry is a path line followed by a further-indented explanation; this text is printed last
// and gets no newline after its own final one.
const char kFiles[] = QT_TRANSLATE_NOOP(
    "CommandLineText",
    "  $XDG_CONFIG_HOME/Tellbrook/Orviascape.conf\n"
    "      the settings\n"
    "  $XDG_DATA_HOME/Tellbrook/Orviascape/Profiles/NAME/{Categories,Wallpapers,Effects}.dat\n"
    "      the collection of the user profile NAME\n"
    "  $XDG_DATA_HOME/Tellbrook/Orviascape/Profiles/NAME/{Sources,Credits}.dat\n"
    "      the online sources of the user profile NAME and the credits of the pictures they brought\n"
    "  $XDG_PICTURES_DIR/Orviascape/SOURCE/\n"
    "      the pictures the online source SOURCE brought\n"
    "  $XDG_DATA_HOME/Tellbrook/Orviascape/Profiles/NAME/{WallpaperHistory,ShuffleDeck}.txt\n"
    "      the wallpapers shown last and the rest of the shuffled deck of the user profile NAME\n"
    "  $XDG_DATA_HOME/Tellbrook/Orviascape/Profiles/NAME/ExcludedPictures.txt\n"
    "      the pictures the user profile NAME leaves out of the rotation\n"
    "  $XDG_DATA_HOME/backgrounds/Orviascape.bmp\n"
    "      the composed wallpaper the desktop shows; with several monitors, spanning them all\n"
    "  $XDG_DATA_HOME/backgrounds/Orviascape-MONITOR.bmp\n"
    "      with several monitors, the wallpaper of the monitor MONITOR\n"
    "  $XDG_RUNTIME_DIR/orviascape/\n"
    "      the running copy's socket and lock, and the record of the swaybg that shows the wallpaper\n"
    "  $XDG_CACHE_HOME/Orviascape/hyprpaper/\n"
    "      the names under which hyprpaper was given the wallpaper\n");

} // namespace

// The table itself, in the order the help lists it.
std::span<const CommandLineCommand> CommandLineCommands() {
    return kCommands;
}

// Built on the first call and kept; the synopsis holds two lines separated by '\n', which
// PrintHelp prints under one "Usage: " lead.
const CommandLineHelp& ProgramHelp() {
    static const CommandLineHelp help{"orviascape [/startup]\norviascape COMMAND [OPTIONS]", kDescription,
                                      kExitStatus, kEnvironment, kFiles};
    return help;
}

void PrintHelp(std::ostream& out) {
    const CommandLineHelp& help = ProgramHelp();
    std::istringstream synopsis(help.synopsis);
    const QString usage = CommandLineText::tr("Usage: ");
    QString lead = usage;
    // Only the first synopsis line gets the label; the loop step then replaces the lead with as
    // many spaces as the translated label has UTF-16 units, so with "Usage: " (7 units) the second
    // line starts after 7 spaces and lines up with the first.
    for (std::string line; std::getline(synopsis, line); lead = QString(usage.size(), u' '))
        out << Utf8(lead) << line << '\n';
    out << '\n'
        << Utf8(CommandLineText::tr(help.description)) << '\n'
        << Utf8(CommandLineText::tr("Commands:")) << '\n';
    // Usage strings print untranslated; only each summary goes through tr, looked up by its source
    // text.
    for (const CommandLineCommand& command : kCommands)
        out << "  " << command.usage << "\n      " << Utf8(CommandLineText::tr(command.summary)) << "\n";
    // These two are listed by hand because RunCommandLine handles them itself, not through a row
    // of kCommands.
    out << "  --help\n      " << Utf8(CommandLineText::tr("Show this help.")) << "\n  --version\n      "
        << Utf8(CommandLineText::tr("Show the version.")) << '\n';
    out << '\n'
        << Utf8(CommandLineText::tr("Exit status:")) << '\n'
        << Utf8(CommandLineText::tr(help.exitStatus)) << '\n'
        << Utf8(CommandLineText::tr("Environment:")) << '\n'
        << Utf8(CommandLineText::tr(help.environment)) << '\n'
        << Utf8(CommandLineText::tr("Files:")) << '\n'
        << Utf8(CommandLineText::tr(help.files));
}

int RunCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // No arguments, or a help request as the first word, print the full help; an empty list still
    // returns ExitUsage, while an asked-for help returns ExitOk.
    if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        PrintHelp(out);
        return args.empty() ? ExitUsage : ExitOk;
    }
    // Matched only as the first argument; after a command word it goes to that command's own
    // parser.
    if (args[0] == "--version") {
        out << "Orviascape 1.21\n";
        return ExitOk;
    }
    // Command words are compared exactly, so case matters; the matching row's run gets the
    // arguments without the command word.
    for (const CommandLineCommand& command : kCommands) {
        if (args[0] == command.name)
            return command.run({args.begin() + 1, args.end()}, out, err);
    }
    err << Utf8(CommandLineText::tr("orviascape: unknown command '%1'. Try 'orviascape --help'.")
                    .arg(QString::fromStdString(args[0])))
        << '\n';
    return ExitUsage;
}
