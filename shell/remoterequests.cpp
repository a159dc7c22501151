/*
 * Carries out, through CMainFrame, the command words handed to the running copy.
 * HandleRemoteRequest picks the handler by the first word and the word count. Each handler answers
 * through reply, either at once or from the callback CMainFrame calls when the work is done. Every
 * InstanceReply holds the exit status, the text for standard output and the messages for standard
 * error.
 */
#include "remoterequests.h"

#include "cmainframe.h"
#include "collectionpathedit.h"
#include "commandline.h"
#include "covdatabase.h"
#include "outputfield.h"
#include "profilereports.h"
#include "profileswitch.h"
#include "programtranslations.h"
#include "qsettingsbackend.h"
#include "sourcefetchservice.h"
#include "usermessages.h"

namespace {

using Reply = std::function<void(const InstanceReply&)>;

// A failure prints nothing on standard output and carries one message.
InstanceReply Failure(const CommandMessage& message) {
    return {ExitFailed, {}, {message}};
}

// The path of the wallpaper shown, for standard output.
QString PrintedPath(const std::string& path) {
    // The same escaped line that the refresh command prints.
    return QString::fromStdString(OutputField(path) + '\n');
}

// The reply for a wallpaper shown by command: its path, and a failure when it could not be stored.
InstanceReply Shown(const QString& command, const std::string& path, bool stored) {
    // A path that was not stored still counts as shown: it is printed, but the exit is 1 and the
    // message names the settings file.
    if (stored)
        return {ExitOk, PrintedPath(path), {}};
    return {ExitFailed,
            PrintedPath(path),
            {{command,
              "CommandLineText",
              kLastWallpaperNotStoredMessage,
              {{QString::fromStdString(QSettingsBackend::FilePath())}}}}};
}

void ReplyToChange(const QString& command, const ChangeReport& report, const Reply& reply) {
    // Order matters: a changed wallpaper wins, then an empty candidate list, then a wallpaper that
    // was shown but whose bookkeeping failed (path printed, exit 1), then a plain failure with the
    // core error.
    if (report.changed)
        reply(Shown(command, report.path, report.stored));
    else if (report.candidateCount == 0)
        reply(Failure({command, "CMainFrame", kEmptyWallpaperListMessage, {}}));
    else if (report.shown) // but the profile's deck or history could not be kept
        reply({ExitFailed, PrintedPath(report.path), {CoreTextMessage(command, report.error)}});
    else
        reply(Failure(CoreTextMessage(command, report.error)));
}

void Change(CMainFrame& frame, const Reply& reply) {
    frame.ChangeDesktopWallpaper(
        [reply](const ChangeReport& report) { ReplyToChange("change", report, reply); });
}

// The answer to exclude and trash: why the wallpaper could not be taken out, or the next one's change.
CMainFrame::RemovalDone RemovalReply(const QString& command, const Reply& reply) {
    // Captures command and reply by value, since the frame calls this later.
    return [command, reply](const std::optional<CommandMessage>& failure, const ChangeReport& report) {
        if (!failure) {
            ReplyToChange(command, report, reply);
            return;
        }
        CommandMessage message = *failure;
        // Its command is replaced by exclude or trash, the one the request named.
        message.command = command;
        reply(Failure(message));
    };
}

void EditPaths(const char* command, const CollectionPathEdit& edit, const std::string& category,
               const Reply& reply) {
    const CollectionPathReport report = ReportCollectionPathEdit(command, edit, category);
    // The report's exit status, output text and messages pass to reply unchanged.
    reply({report.exit, QString::fromStdString(report.out), report.messages});
}

std::vector<std::string> StdStrings(const QStringList& words) {
    std::vector<std::string> strings;
    for (const QString& word : words)
        strings.push_back(word.toStdString());
    return strings;
}

void Previous(CMainFrame& frame, const Reply& reply) {
    frame.PreviousWallpaper([reply](const PreviousReport& report) {
        // There are four outcomes: nothing to go back to, not shown, shown cleanly, or shown with
        // a history error, which keeps the printed path but turns the exit to 1.
        if (!report.found)
            reply(Failure({"previous", "CMainFrame", kNoPreviousWallpaperMessage, {}}));
        else if (!report.shown)
            reply(Failure(CoreTextMessage("previous", report.error)));
        else if (report.error.empty())
            reply(Shown("previous", report.path, report.stored));
        else { // shown, but the profile's history could not be kept
            InstanceReply answer = Shown("previous", report.path, report.stored);
            // Set after Shown, because Shown returns ExitOk when the path was stored.
            answer.exitStatus = ExitFailed;
            answer.messages.append(CoreTextMessage("previous", report.error));
            reply(answer);
        }
    });
}

void Refresh(CMainFrame& frame, const COVDatabase& database, const Reply& reply) {
    // Copied before the refresh starts, so the callback prints the path that was current when the
    // request arrived.
    const std::string current = database.Changer().CurrentWallpaper.Path;
    if (current.empty()) {
        reply(Failure({"refresh", "CommandLineText", kNothingToRefreshMessage, {}}));
        return;
    }
    frame.RefreshWallpaper([reply, current](bool shown, const std::string& error) {
        if (shown)
            reply({ExitOk, PrintedPath(current), {}});
        else
            reply(Failure(CoreTextMessage("refresh", error)));
    });
}

void Profile(CMainFrame& frame, const COVDatabase& database, const std::string& name, const Reply& reply) {
    // While the profile menu is disabled, no switch is made, so a dialog that is editing profiles
    // is left undisturbed.
    if (!frame.IsProfileMenuEnabled()) {
        reply(Failure({"profile",
                       "CommandLineText",
                       QT_TRANSLATE_NOOP("CommandLineText",
                                         "the user profiles cannot be switched while Orviascape is editing "
                                         "them; close its open dialog and try again."),
                       {}}));
        return;
    }
    if (!database.FindProfile(name)) {
        reply(Failure(NoSuchProfileMessage(name, database)));
        return;
    }
    frame.SwitchToProfile(name, [&database, name, reply](bool loaded) {
        if (loaded) {
            reply({ExitOk, {}, {}});
            return;
        }
        // Rebuilt after the switch: the listed spelling when FindProfile still finds the name,
        // otherwise the name as typed; loaded is false.
        ProfileSwitch failed{database.FindProfile(name) ? *database.FindProfile(name) : name, false};
        reply(Failure(ProfileNotLoadedMessage("profile", failed, database)));
    });
}

} // namespace

void HandleRemoteRequest(CMainFrame& frame, const COVDatabase& database, const QStringList& words,
                         const std::function<void(const InstanceReply&)>& reply) {
    const QString command = words.value(0);
    // Every command needs an exact word count except these: add and remove take at least one path,
    // and source passes all remaining words to frame.Sources().
    if (command == "show" && words.size() == 1) {
        frame.ShowFrameWindow();
        reply({ExitOk, {}, {}});
    } else if (command == "exit" && words.size() == 1) {
        frame.Exit([reply] { reply({ExitOk, {}, {}}); });
    } else if (command == "change" && words.size() == 1) {
        Change(frame, reply);
    } else if (command == "previous" && words.size() == 1) {
        Previous(frame, reply);
    } else if (command == "refresh" && words.size() == 1) {
        Refresh(frame, database, reply);
    } else if (command == "profile" && words.size() == 2) {
        Profile(frame, database, words[1].toStdString(), reply);
    } else if (command == "exclude" && words.size() == 1) {
        frame.ExcludeCurrentWallpaper(RemovalReply("exclude", reply));
    } else if (command == "trash" && words.size() == 2) {
        frame.TrashWallpaper(words[1].toStdString(), RemovalReply("trash", reply));
    } else if (command == "add" && words.size() >= 3) {
        const std::string category = words[1].toStdString();
        // Word 1 is the category; the words from 2 on are the paths.
        EditPaths("add", frame.AddWallpaperPaths(StdStrings(words.mid(2)), category), category, reply);
    } else if (command == "remove" && words.size() >= 2) {
        EditPaths("remove", frame.RemoveWallpaperPaths(StdStrings(words.mid(1))), {}, reply);
    } else if (command == "source") {
        std::vector<std::string> args;
        for (const QString& word : words.mid(1))
            args.push_back(word.toStdString());
        frame.Sources().HandleCommand(args, reply);
    } else {
        // Anything unmatched, including a known command with the wrong word count, answers
        // ExitUsage with an empty command name and the words joined by spaces.
        reply({ExitUsage,
               {},
               {{{},
                 "CommandLineText",
                 QT_TRANSLATE_NOOP("CommandLineText", "orviascape: the running copy cannot carry out '%1'."),
                 {{words.join(' ')}}}}});
    }
}
