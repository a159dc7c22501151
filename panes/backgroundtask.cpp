#include "backgroundtask.h"

#include <QThread>

namespace {

constexpr int kProgressIntervalMs = 100;

} // namespace

BackgroundTask::BackgroundTask(QObject* parent) : QObject(parent) {
    m_progressTimer.setInterval(kProgressIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] { emit progressed(m_done.load()); });
}

BackgroundTask::~BackgroundTask() {
    if (m_thread) {
        Stop();
        m_thread->wait();
    }
}

bool BackgroundTask::Start(Work work) {
    if (m_thread)
        return false;
    m_stop = false;
    m_done = 0;
    m_result = false;
    m_thread.reset(QThread::create([this, work = std::move(work)] {
        m_result = work([this](size_t done) {
            m_done = done;
            return !m_stop.load();
        });
    }));
    // Delivered on this object's thread, after the work has returned.
    connect(m_thread.get(), &QThread::finished, this, &BackgroundTask::OnThreadFinished,
            Qt::QueuedConnection);
    m_progressTimer.start();
    m_thread->start();
    return true;
}

void BackgroundTask::OnThreadFinished() {
    m_progressTimer.stop();
    m_thread->wait();
    m_thread.reset();
    emit progressed(m_done.load());
    emit finished(m_result && !m_stop);
}
