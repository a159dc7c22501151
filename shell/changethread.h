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

private:
    void OnFinished();

    QThread* m_thread = nullptr;
    std::function<void()> m_done;
};
