#pragma once

#include <QObject>
#include <QTimer>

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>

class QThread;

// Runs one piece of slow work (a folder copy, a check of many paths) on a thread of its own, so that
// the window stays responsive, and hands its outcome back on the user-interface thread. The work
// reports how far it got through the progress function it is given; that function answers false
// once Stop was asked for, and the work then ends early.
class BackgroundTask final : public QObject {
    Q_OBJECT

public:
    using Progress = std::function<bool(size_t done)>;
    using Work = std::function<bool(const Progress& progress)>;

    explicit BackgroundTask(QObject* parent = nullptr);
    // Asks running work to stop and waits for it, so that nothing it uses goes away under it.
    ~BackgroundTask() override;

    // Starts work; false while other work still runs.
    bool Start(Work work);
    bool IsRunning() const { return m_thread != nullptr; }
    // Asks the work to end at its next report.
    void Stop();
    // Lets running work go without waiting for it: it is asked to stop, ends on its own thread when
    // it can (a stat() on a slow network mount returns when it returns), and its result is dropped.
    // Only for work that owns everything it uses. Nothing is running afterwards.
    void Abandon();

signals:
    // How many items the work has done so far; sent a few times a second while it runs.
    void progressed(qulonglong done);
    // The work has ended with its result, false too when it was stopped.
    void finished(bool ok);

private:
    // What the work and this object share: the work's thread may outlive this object.
    struct Run {
        std::atomic<bool> stop = false;
        std::atomic<size_t> done = 0;
        bool result = false;
    };

    void OnThreadFinished();

    std::unique_ptr<QThread> m_thread;
    std::shared_ptr<Run> m_run;
    QTimer m_progressTimer;
};
