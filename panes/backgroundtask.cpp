#include "backgroundtask.h"

#include <QThread>

namespace {

constexpr int kProgressIntervalMs = 100;

} // namespace

BackgroundTask::BackgroundTask(QObject* parent) : QObject(parent) {
    m_progressTimer.setInterval(kProgressIntervalMs);
    connect(&m_progressTimer, &QTimer::timeout, this, [this] {
        if (m_run)
            emit progressed(m_run->done.load());
    });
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
    auto run = std::make_shared<Run>();
    m_run = run;
    m_thread.reset(QThread::create([run, work = std::move(work)] {
        run->result = work([&run](size_t done) {
            run->done = done;
            return !run->stop.load();
        });
    }));
    // Delivered on this object's thread, after the work has returned; the end of work let go by
    // Abandon concerns nothing any more.
    connect(
        m_thread.get(), &QThread::finished, this,
        [this, ended = std::weak_ptr<Run>(run)] {
            if (const std::shared_ptr<Run> same = ended.lock(); same && same == m_run)
                OnThreadFinished();
        },
        Qt::QueuedConnection);
    m_progressTimer.start();
    m_thread->start();
    return true;
}

void BackgroundTask::Stop() {
    if (m_run)
        m_run->stop = true;
}

void BackgroundTask::Abandon() {
    if (!m_thread)
        return;
    Stop();
    m_progressTimer.stop();
    m_run.reset();
    QThread* thread = m_thread.release();
    disconnect(thread, nullptr, this, nullptr);
    // The thread object goes once its work has returned (twice asked is harmless when it ends now).
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (thread->isFinished())
        thread->deleteLater();
}

void BackgroundTask::OnThreadFinished() {
    m_progressTimer.stop();
    m_thread->wait();
    m_thread.reset();
    const std::shared_ptr<Run> run = std::move(m_run);
    emit progressed(run->done.load());
    emit finished(run->result && !run->stop);
}
