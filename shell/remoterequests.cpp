#include "remoterequests.h"

#include "cmainframe.h"
#include "commandline.h"
#include "covdatabase.h"
#include "outputfield.h"
#include "profilereports.h"
#include "profileswitch.h"
#include "programtranslations.h"
#include "qsettingsbackend.h"
#include "sourcefetchservice.h"
#include "usermessages.h"

#include <sstream>

namespace {

using Reply = std::function<void(const InstanceReply&)>;

InstanceReply Failure(const std::string& error) {
    return {ExitFailed, {}, QString::fromStdString(error)};
}

void Change(CMainFrame& frame, const Reply& reply) {
    frame.ChangeDesktopWallpaper([reply](const ChangeReport& report) {
        if (report.changed && !report.stored)
            reply({ExitFailed, QString::fromStdString(OutputField(report.path) + '\n'),
                   CommandLineText::tr(kLastWallpaperNotStoredMessage) +
                       QString::fromStdString(QSettingsBackend::FilePath() + '\n')});
        else if (report.changed)
            reply({ExitOk, QString::fromStdString(OutputField(report.path) + '\n'), {}});
        else if (report.candidateCount == 0)
            reply(Failure(Utf8(ProgramText("CMainFrame", kEmptyWallpaperListMessage)) + '\n'));
        else
            reply(Failure("orviascape change: " + Utf8(CoreText(report.error)) + '\n'));
    });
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
    } else if (command == "source") {
        std::vector<std::string> args;
        for (const QString& word : words.mid(1))
            args.push_back(word.toStdString());
        frame.Sources().HandleCommand(args, reply);
    } else {
        reply(
            {ExitUsage,
             {},
             CommandLineText::tr("orviascape: the running copy cannot carry out '%1'.").arg(words.join(' ')) +
                 '\n'});
    }
}
