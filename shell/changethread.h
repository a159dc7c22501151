#pragma once

#include <QObject>

#include <functional>

class QThread;

// Runs one piece of wallpaper work at a time on a worker thread: a change, or the current
// wallpaper composed again. The work touches only the copy it was given; the completion runs on
// the thread that started it, once the worker has ended and the memory the work freed has been
// given back to the system.
class ChangeThread final : public QObject {
    Q_OBJECT

public:
    explicit ChangeThread(QObject* parent = nullptr);
    ~ChangeThread() override;

    // False (and nothing started) while work runs.
    bool Start(std::function<void()> work, std::function<void()> done);
    bool IsRunning() const { return m_thread != nullptr; }
    // Waits here for the running work to end and runs its completion now, for an owner that cannot
    // give the event loop back. serve is called every few milliseconds meanwhile: the work may be
    // waiting for this thread.
    void FinishNow(const std::function<void()>& serve);
    // Waits here for the running work to end, serving it as FinishNow does; its completion is dropped.
    void Join(const std::function<void()>& serve);

private:
    void OnFinished();

    QThread* m_thread = nullptr;
    // Counts the works started, so that the end of one finished by FinishNow is not taken for the next.
    quint64 m_started = 0;
    std::function<void()> m_done;
};
