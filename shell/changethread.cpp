#include "changethread.h"

#include <QDeadlineTimer>
#include <QThread>

#include <malloc.h>

namespace {

// How long a wait on the worker lasts before the worker's requests are served again.
constexpr int kServeIntervalMs = 5;

} // namespace

ChangeThread::ChangeThread(QObject* parent) : QObject(parent) {}

ChangeThread::~ChangeThread() {
    // The frame waits for a running change before it closes; this only covers an owner destroyed
    // some other way, so that the thread never outlives what it writes to.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

bool ChangeThread::Start(std::function<void()> work, std::function<void()> done) {
    if (m_thread)
        return false;
    m_done = std::move(done);
    m_thread = QThread::create([work = std::move(work)]() mutable {
        work();
        // What the work held (a copy of the collection's paths, the composition's buffers of tens
        // of megabytes on a large screen) is freed here, not on the window's thread; the allocator
        // keeps such blocks for the next request, and the program then idles for hours with them:
        // they go back to the system, again off the window's thread.
        work = nullptr;
        malloc_trim(0);
    });
    const quint64 started = ++m_started;
    connect(
        m_thread, &QThread::finished, this,
        [this, started] {
            if (m_thread && started == m_started)
                OnFinished();
        },
        Qt::QueuedConnection);
    m_thread->start();
    return true;
}

void ChangeThread::FinishNow(const std::function<void()>& serve) {
    if (!m_thread)
        return;
    Join(serve);
    OnFinished();
}

void ChangeThread::Join(const std::function<void()>& serve) {
    if (!m_thread)
        return;
    while (!m_thread->wait(QDeadlineTimer(kServeIntervalMs)))
        serve();
    // The queued end of this work, if already posted, no longer concerns anything.
    ++m_started;
}

void ChangeThread::OnFinished() {
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    const std::function<void()> done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done();
}
