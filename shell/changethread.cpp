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
    m_thread = QThread::create(std::move(work));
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
    // The composition's buffers (tens of megabytes on a large screen) are free now, but the
    // allocator keeps such blocks for the next request; the program then idles for hours with
    // them. Hand them back to the system.
    malloc_trim(0);
    const std::function<void()> done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done();
}
