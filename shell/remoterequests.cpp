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
#include "usermessages.h"

#include <sstream>

namespace {

using Reply = std::function<void(const InstanceReply&)>;

InstanceReply Failure(const std::string& error) {
    return {ExitFailed, {}, QString::fromStdString(error)};
}

void ReplyToChange(const std::string& command, const ChangeReport& report, const Reply& reply) {
    if (report.changed && !report.stored)
        reply({ExitFailed, QString::fromStdString(OutputField(report.path) + '\n'),
               CommandLineText::tr(kLastWallpaperNotStoredMessage) +
                   QString::fromStdString(QSettingsBackend::FilePath() + '\n')});
    else if (report.changed)
        reply({ExitOk, QString::fromStdString(OutputField(report.path) + '\n'), {}});
    else if (report.candidateCount == 0)
        reply(Failure(Utf8(ProgramText("CMainFrame", kEmptyWallpaperListMessage)) + '\n'));
    else
        reply(Failure("orviascape " + command + ": " + Utf8(CoreText(report.error)) + '\n'));
}

void Change(CMainFrame& frame, const Reply& reply) {
    frame.ChangeDesktopWallpaper(
        [reply](const ChangeReport& report) { ReplyToChange("change", report, reply); });
}

// The answer to exclude and trash: why the wallpaper could not be taken out, or the next one's change.
std::function<void(const QString&, const ChangeReport&)> RemovalReply(const std::string& command,
                                                                      const Reply& reply) {
    return [command, reply](const QString& error, const ChangeReport& report) {
        if (!error.isEmpty())
            reply(Failure("orviascape " + command + ": " + Utf8(error) + '\n'));
        else
            ReplyToChange(command, report, reply);
    };
}

void EditPaths(const char* command, const CollectionPathEdit& edit, const std::string& category,
               const Reply& reply) {
    std::ostringstream out;
    std::ostringstream err;
    const int exit = ReportCollectionPathEdit(command, edit, category, out, err);
    reply({exit, QString::fromStdString(out.str()), QString::fromStdString(err.str())});
}

std::vector<std::string> StdStrings(const QStringList& words) {
    std::vector<std::string> strings;
    for (const QString& word : words)
        strings.push_back(word.toStdString());
    return strings;
}

void Previous(CMainFrame& frame, const Reply& reply) {
    frame.PreviousWallpaper([reply](const PreviousReport& report) {
        if (!report.found)
            reply(Failure(Utf8(ProgramText("CMainFrame", kNoPreviousWallpaperMessage)) + '\n'));
        else if (!report.shown)
            reply(Failure("orviascape previous: " + Utf8(CoreText(report.error)) + '\n'));
        else if (!report.stored)
            reply({ExitFailed, QString::fromStdString(OutputField(report.path) + '\n'),
                   CommandLineText::tr(kLastWallpaperNotStoredMessage) +
                       QString::fromStdString(QSettingsBackend::FilePath() + '\n')});
        else
            reply({ExitOk, QString::fromStdString(OutputField(report.path) + '\n'), {}});
    });
}

void Refresh(CMainFrame& frame, const COVDatabase& database, const Reply& reply) {
    const std::string current = database.Changer().CurrentWallpaper.Path;
    if (current.empty()) {
        reply(Failure(Utf8(CommandLineText::tr(kNothingToRefreshMessage)) + '\n'));
        return;
    }
    frame.RefreshWallpaper([reply, current](bool shown, const std::string& error) {
        if (shown)
            reply({ExitOk, QString::fromStdString(current + '\n'), {}});
        else
            reply(Failure("orviascape refresh: " + Utf8(CoreText(error)) + '\n'));
    });
}

void Profile(CMainFrame& frame, const COVDatabase& database, const std::string& name, const Reply& reply) {
    if (!frame.IsProfileMenuEnabled()) {
        reply(
            Failure(Utf8(CommandLineText::tr("orviascape profile: the user profiles cannot be switched while "
                                             "Orviascape is editing them; close its open dialog and try "
                                             "again.")) +
                    '\n'));
        return;
    }
    std::ostringstream err;
    if (!database.FindProfile(name)) {
        ReportNoSuchProfile(name, database, err);
        reply(Failure(err.str()));
        return;
    }
    if (!frame.SwitchToProfile(name)) {
        ProfileSwitch failed{database.FindProfile(name) ? *database.FindProfile(name) : name, false};
        ReportProfileNotLoaded("profile", failed, database, err);
        reply(Failure(err.str()));
        return;
    }
    reply({ExitOk, {}, {}});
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
    } else if (command == "exclude" && words.size() == 1) {
        frame.ExcludeCurrentWallpaper(RemovalReply("exclude", reply));
    } else if (command == "trash" && words.size() == 2) {
        frame.TrashWallpaper(words[1].toStdString(), RemovalReply("trash", reply));
    } else if (command == "add" && words.size() >= 3) {
        const std::string category = words[1].toStdString();
        EditPaths("add", frame.AddWallpaperPaths(StdStrings(words.mid(2)), category), category, reply);
    } else if (command == "remove" && words.size() >= 2) {
        EditPaths("remove", frame.RemoveWallpaperPaths(StdStrings(words.mid(1))), {}, reply);
    } else {
        reply(
            {ExitUsage,
             {},
             CommandLineText::tr("orviascape: the running copy cannot carry out '%1'.").arg(words.join(' ')) +
                 '\n'});
    }
}
