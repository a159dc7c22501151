#include "picturethreadpool.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

QThreadPool& PictureThreadPool() {
    // Never destroyed: destroying it would wait for a decode stuck on a slow file.
    static QThreadPool* const pool = [] {
        auto* threads = new QThreadPool;
        threads->setMaxThreadCount(std::max(2, QThread::idealThreadCount()));
        return threads;
    }();
    return *pool;
}
