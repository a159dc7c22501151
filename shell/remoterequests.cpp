#include "remoterequests.h"

#include "cmainframe.h"
#include "commandline.h"
#include "covdatabase.h"
#include "outputfield.h"
#include "profilereports.h"
#include "profileswitch.h"
#include "programtranslations.h"
#include "qsettingsbackend.h"
#include "usermessages.h"

namespace {

using Reply = std::function<void(const InstanceReply&)>;

InstanceReply Failure(const CommandMessage& message) {
    return {ExitFailed, {}, {message}};
}

// The path of the wallpaper shown, for standard output.
QString PrintedPath(const std::string& path) {
    return QString::fromStdString(OutputField(path) + '\n');
}

// The reply for a wallpaper shown by command: its path, and a failure when it could not be stored.
InstanceReply Shown(const QString& command, const std::string& path, bool stored) {
    if (stored)
        return {ExitOk, PrintedPath(path), {}};
    return {ExitFailed,
            PrintedPath(path),
            {{command,
              "CommandLineText",
              kLastWallpaperNotStoredMessage,
              {{QString::fromStdString(QSettingsBackend::FilePath())}}}}};
}

void Change(CMainFrame& frame, const Reply& reply) {
    frame.ChangeDesktopWallpaper([reply](const ChangeReport& report) {
        if (report.changed)
            reply(Shown("change", report.path, report.stored));
        else if (report.candidateCount == 0)
            reply(Failure({"change", "CMainFrame", kEmptyWallpaperListMessage, {}}));
        else if (report.shown) // but the profile's deck or history could not be kept
            reply({ExitFailed, PrintedPath(report.path), {CoreTextMessage("change", report.error)}});
        else
            reply(Failure(CoreTextMessage("change", report.error)));
    });
}

void Previous(CMainFrame& frame, const Reply& reply) {
    frame.PreviousWallpaper([reply](const PreviousReport& report) {
        if (!report.found)
            reply(Failure({"previous", "CMainFrame", kNoPreviousWallpaperMessage, {}}));
        else if (!report.shown)
            reply(Failure(CoreTextMessage("previous", report.error)));
        else
            reply(Shown("previous", report.path, report.stored));
    });
}

void Refresh(CMainFrame& frame, const COVDatabase& database, const Reply& reply) {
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
        ProfileSwitch failed{database.FindProfile(name) ? *database.FindProfile(name) : name, false};
        reply(Failure(ProfileNotLoadedMessage("profile", failed, database)));
    });
}

} // namespace

void HandleRemoteRequest(CMainFrame& frame, const COVDatabase& database, const QStringList& words,
                         const std::function<void(const InstanceReply&)>& reply) {
    const QString command = words.value(0);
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
    } else {
        reply({ExitUsage,
               {},
               {{{},
                 "CommandLineText",
                 QT_TRANSLATE_NOOP("CommandLineText", "orviascape: the running copy cannot carry out '%1'."),
                 {{words.join(' ')}}}}});
    }
}
