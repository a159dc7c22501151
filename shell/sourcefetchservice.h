#pragma once

#include "instanceprotocol.h"
#include "onlinesourcesaccess.h"
#include "sourcefetchjob.h"

#include <QFutureWatcher>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <deque>
#include <functional>
#include <string>

class COVDatabase;
class SettingsBackend;

// The running program's online sources: fetches each source at its interval (checked every hour
// and soon after start, so an overdue fetch runs then), and on demand, one fetch at a time on a
// worker thread so that the window and the wallpaper changes never wait for the network. Automatic
// fetches skip a connection the system reports as metered unless the settings allow it.
class SourceFetchService final : public QObject, public OnlineSourcesAccess {
    Q_OBJECT

public:
    using Reply = std::function<void(const InstanceReply&)>;

    SourceFetchService(COVDatabase& database, SettingsBackend& settings, QObject* parent = nullptr);
    // Stops a running fetch before its next picture and waits for it.
    ~SourceFetchService() override;

    // Starts the timer of the automatic fetches; the first check comes a minute after.
    void Start();
    // Fetches the named source, or every source, after any fetch that runs; done, when given, gets
    // the answer the command line prints.
    void Fetch(const std::string& name, Reply done = {});
    // Fetches the sources that are due, unless a fetch runs or waits, or the connection is metered
    // and that is not allowed.
    void FetchDue();
    // Carries out a "source" command of the command line for the running copy.
    void HandleCommand(const std::vector<std::string>& args, const Reply& reply);
    bool IsFetching() const { return m_watcher.isRunning(); }
    // Replaces the system's report of a metered connection (QNetworkInformation), for tests.
    void SetMeteredCheck(std::function<bool()> metered) { m_metered = std::move(metered); }

    // For the "Online Sources" page.
    std::vector<OnlineSource> StoredSources() const override;
    bool ApplySources(const std::vector<OnlineSource>& sources,
                      const std::set<std::string>& deletePictures) override;
    void FetchSourceNow(const std::string& name, std::function<void()> done) override;

signals:
    // "Fetching Bing: 3 of 8", while a fetch runs.
    void progress(const QString& text);
    // What the fetch brought, or why it failed, source by source.
    void finished(const QString& text);
    // Categories or folder records were added, or a source's pictures came or went.
    void collectionChanged();

private:
    struct Pending {
        std::string name;
        bool dueOnly = false;
        Reply done;
    };
    void StartNext();
    void OnFinished();
    bool MeteredAndNotAllowed() const;

    COVDatabase& m_database;
    SettingsBackend& m_settings;
    QTimer m_timer;
    std::deque<Pending> m_pending;
    Pending m_running;
    std::atomic<bool> m_cancel = false;
    std::function<bool()> m_metered;
    QFutureWatcher<std::vector<SourceFetchResult>> m_watcher;
};

// One line of what a fetch brought, in the user's language: "Bing: 3 new pictures".
QString FetchResultText(const SourceFetchResult& result);
