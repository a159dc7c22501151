/*
 * Runs the source command of the command line. Once the arguments are read, the whole argument
 * list is offered to a running copy. Only when no copy runs is the stored profile opened here and
 * the action carried out locally. Every path ends in an InstanceReply printed by Answer.
 */
#include "sourcecommand.h"

#include "commandline.h"
#include "commandmessage.h"
#include "covdatabase.h"
#include "instanceclient.h"
#include "profilereports.h"
#include "profileswitch.h"
#include "programtranslations.h"
#include "qsettingsbackend.h"
#include "screensize.h"
#include "sourcerequests.h"

#include <QCoreApplication>

#include <memory>
#include <ostream>

namespace {

// Prints the reply's output on out and each of its messages on err, and returns the reply's exit
// status.
int Answer(const InstanceReply& reply, std::ostream& out, std::ostream& err) {
    out << reply.output.toStdString();
    for (const CommandMessage& message : reply.messages)
        PrintMessage(err, message);
    return reply.exitStatus;
}

// The fetch waits for its downloads in an event loop, which needs an application object.
std::unique_ptr<QCoreApplication> EnsureApplication() {
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "orviascape";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QCoreApplication>(argc, argv);
}

InstanceReply FetchHere(COVDatabase& database, const std::string& name) {
    SourceFetchJob job;
    if (std::optional<InstanceReply> failed = PrepareSourceFetch(database, name, job))
        return *failed;
    ScreenLayout layout;
    std::string unused;
    // When no layout can be read, the error is ignored and the job keeps the width and height it
    // already had.
    if (ReadDesktopLayout(layout, unused))
        LargestMonitor(layout, job.width, job.height);
    // The object is held until the fetch has run, so its event loop is available for the whole
    // fetch; nothing is created when an application already exists.
    const std::unique_ptr<QCoreApplication> application = EnsureApplication();
    return FinishSourceFetch(database, RunSourceFetchJob(job));
}

} // namespace

int RunSourceCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SourceRequest request;
    // Help and usage errors are answered here before any running copy is asked.
    if (std::optional<InstanceReply> answered = ReadSourceRequest(args, request))
        return Answer(*answered, out, err);

    QStringList words{"source"};
    for (const std::string& arg : args)
        words << QString::fromStdString(arg);
    InstanceReply reply;
    QString error;
    switch (SendToRunningCopy(words, reply, error)) {
    case InstanceLookup::Sent:
        return Answer(reply, out, err);
    case InstanceLookup::Failed:
        err << Utf8(CommandLineText::tr("orviascape source: %1").arg(error)) << '\n';
        return ExitFailed;
    case InstanceLookup::NoRunningCopy:
        break;
    }

    COVDatabase database;
    QSettingsBackend settings;
    // A profile that cannot be loaded is reported under the name "source", and the command fails
    // before any action runs.
    const ProfileSwitch opened = OpenStoredProfile(database, settings);
    if (!opened.loaded) {
        ReportProfileNotLoaded("source", opened, database, err);
        return ExitFailed;
    }
    if (request.action == SourceRequest::Action::Fetch)
        return Answer(FetchHere(database, request.name), out, err);
    return Answer(CarryOutSourceEdit(database, request), out, err);
}
