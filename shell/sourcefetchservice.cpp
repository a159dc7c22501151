/*
 * Runs the fetches of online sources inside the running program, one at a time. Requests come from
 * the command line, the settings page or the timer and queue in m_pending. StartNext takes the
 * front request, prepares its job on the main thread and runs it with QtConcurrent under
 * m_watcher. OnFinished stores the results, answers the caller, reports a summary and starts the
 * next request. Progress texts from the worker thread reach the main thread through queued calls.
 */
#include "sourcefetchservice.h"

#include "commandline.h"
#include "commandmessage.h"
#include "covdatabase.h"
#include "screensize.h"
#include "settingstable.h"
#include "sourceprofile.h"
#include "sourcerequests.h"

#include <QNetworkInformation>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// Sources are looked at once an hour: an interval is counted in days.
constexpr int kCheckIntervalMs = 60 * 60 * 1000;
// The first check comes a minute after Start; from then on the timer uses the hourly interval.
constexpr int kFirstCheckMs = 60 * 1000;

} // namespace

QString FetchResultText(const SourceFetchResult& result) {
    const QString name = QString::fromStdString(result.source.Name);
    // The text depends on the outcome: a failure with its summary, nothing new, one picture, or a
    // count such as "3 new pictures".
    if (result.outcome.Failed())
        return SourceFetchService::tr("%1 failed: %2").arg(name, result.outcome.Summary());
    if (result.outcome.added.empty())
        return SourceFetchService::tr("%1: nothing new").arg(name);
    if (result.outcome.added.size() == 1)
        return SourceFetchService::tr("%1: 1 new picture").arg(name);
    return SourceFetchService::tr("%1: %2 new pictures").arg(name).arg(result.outcome.added.size());
}

SourceFetchService::SourceFetchService(COVDatabase& database, SettingsBackend& settings, QObject* parent)
    : QObject(parent), m_database(database), m_settings(settings) {
    connect(&m_watcher, &QFutureWatcher<std::vector<SourceFetchResult>>::finished, this,
            &SourceFetchService::OnFinished);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Each timeout sets the hourly interval, so only the first wait lasts a minute.
        m_timer.setInterval(kCheckIntervalMs);
        FetchDue();
    });
}

SourceFetchService::~SourceFetchService() {
    // Sets the flag the job reads through job.cancel, then blocks until the worker returns, so the
    // worker cannot outlive the members it uses.
    m_cancel = true;
    m_watcher.waitForFinished();
}

void SourceFetchService::Start() {
    // Loads a network-information backend that can report metering; when none loads, instance()
    // stays null and the connection is treated as unmetered.
    QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Metered);
    m_timer.start(kFirstCheckMs);
}

bool SourceFetchService::MeteredAndNotAllowed() const {
    // A nonzero setting allows metered connections; a check set through SetMeteredCheck takes the
    // place of the system's report.
    if (Read(m_settings, kFetchOnMeteredConnection) != 0)
        return false;
    if (m_metered)
        return m_metered();
    const QNetworkInformation* information = QNetworkInformation::instance();
    return information && information->isMetered();
}

void SourceFetchService::Fetch(const std::string& name, Reply done) {
    m_pending.push_back({name, false, std::move(done)});
    StartNext();
}

void SourceFetchService::FetchDue() {
    // The timer's request is skipped while anything runs or waits, so hourly checks do not pile
    // up; it queues with no name and no reply.
    if (IsFetching() || !m_pending.empty() || MeteredAndNotAllowed())
        return;
    m_pending.push_back({{}, true, {}});
    StartNext();
}

void SourceFetchService::HandleCommand(const std::vector<std::string>& args, const Reply& reply) {
    SourceRequest request;
    if (std::optional<InstanceReply> answered = ReadSourceRequest(args, request)) {
        reply(*answered);
        return;
    }
    if (request.action == SourceRequest::Action::Fetch) {
        Fetch(request.name, reply);
        return;
    }
    // A remove is refused with a failure message while a fetch is running.
    if (request.action == SourceRequest::Action::Remove && IsFetching()) {
        reply({ExitFailed,
               {},
               {{"source",
                 "SourceFetchService",
                 QT_TRANSLATE_NOOP("SourceFetchService", "a fetch is running; try again when it has ended."),
                 {}}}});
        return;
    }
    reply(CarryOutSourceEdit(m_database, request));
    // A list changes nothing, so only add and remove signal a changed collection.
    if (request.action != SourceRequest::Action::List)
        emit collectionChanged();
}

void SourceFetchService::StartNext() {
    if (IsFetching() || m_pending.empty())
        return;
    m_running = std::move(m_pending.front());
    m_pending.pop_front();
    SourceFetchJob job;
    // A failed preparation answers the request, if it has a reply, clears m_running and moves on
    // to the next queued request.
    if (std::optional<InstanceReply> failed = PrepareSourceFetch(m_database, m_running.name, job)) {
        if (m_running.done)
            m_running.done(*failed);
        m_running = {};
        StartNext();
        return;
    }
    if (m_running.dueOnly)
        std::erase_if(job.sources, [](const OnlineSource& source) { return !IsFetchDue(source); });
    if (job.sources.empty() && m_running.dueOnly) {
        m_running = {};
        StartNext();
        return;
    }
    emit collectionChanged();
    LargestMonitor(LayoutOfScreens(), job.width, job.height);
    job.cancel = &m_cancel;
    // The job is captured by value; the progress callback runs on the worker thread and hands each
    // text to the main thread, where progress is emitted.
    m_watcher.setFuture(QtConcurrent::run([this, job] {
        return RunSourceFetchJob(job, [this](const std::string& source, int picture, int pictures) {
            const QString text =
                tr("Fetching %1: %2 of %3").arg(QString::fromStdString(source)).arg(picture).arg(pictures);
            QMetaObject::invokeMethod(
                this, [this, text] { emit progress(text); }, Qt::QueuedConnection);
        });
    }));
}

void SourceFetchService::OnFinished() {
    const std::vector<SourceFetchResult> results = m_watcher.result();
    const InstanceReply reply = FinishSourceFetch(m_database, results);
    QStringList lines;
    for (const SourceFetchResult& result : results)
        lines << FetchResultText(result);
    if (m_running.done)
        m_running.done(reply);
    m_running = {};
    emit collectionChanged();
    emit finished(lines.join("; "));
    StartNext();
}

std::vector<OnlineSource> SourceFetchService::StoredSources() const {
    ProfileSources profile;
    profile.Load(m_database);
    return profile.sources.Sources();
}

bool SourceFetchService::ApplySources(const std::vector<OnlineSource>& sources,
                                      const std::set<std::string>& deletePictures) {
    ProfileSources profile;
    bool done = profile.Load(m_database);
    // The loop walks a copy of the stored list, so removing sources from the profile does not
    // disturb it; sources missing from the new list are removed, and their pictures are deleted
    // only when their names are in deletePictures.
    for (const OnlineSource& stored : std::vector<OnlineSource>(profile.sources.Sources())) {
        const bool kept = std::any_of(sources.begin(), sources.end(),
                                      [&](const OnlineSource& source) { return source.Name == stored.Name; });
        if (!kept)
            done =
                RemoveSource(m_database, profile, stored.Name, deletePictures.contains(stored.Name)) && done;
    }
    // A matched source takes the new address, category, keep and interval, while a new name is
    // added; every step runs even after a failure, and done ends false if any step failed.
    for (const OnlineSource& source : sources) {
        if (OnlineSource* stored = profile.sources.Find(source.Name)) {
            stored->Address = source.Address;
            stored->Category = source.Category;
            stored->Keep = source.Keep;
            stored->IntervalDays = source.IntervalDays;
        } else {
            profile.sources.Add(source);
        }
        done = EnsureSourceRecords(m_database, source) && done;
    }
    done = profile.SaveSources() && done;
    emit collectionChanged();
    return done;
}

void SourceFetchService::FetchSourceNow(const std::string& name, std::function<void()> done) {
    // Adapts the page's plain callback into a Reply that ignores the answer.
    Fetch(name, [done = std::move(done)](const InstanceReply&) { done(); });
}
