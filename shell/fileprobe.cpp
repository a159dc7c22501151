/*
 * Answers whether a path is a regular file on a one-thread pool and hands each answer back to the
 * object's own thread. At most one look runs at a time; requests made during it overwrite a single
 * pending slot, so paths in between are skipped.
 */
#include "fileprobe.h"

#include "regularfile.h"

FileProbe::FileProbe(QObject* parent) : QObject(parent) {
    // With one thread, looks run in order and an older answer never overtakes a newer one.
    m_pool.setMaxThreadCount(1);
}

// clear drops looks still queued, and waitForDone blocks until one that is running finishes.
FileProbe::~FileProbe() {
    m_pool.clear();
    m_pool.waitForDone();
}

void FileProbe::Check(const std::string& path) {
    if (m_looking)
        m_next = path;
    else
        Look(path);
}

std::optional<bool> FileProbe::Known(const std::string& path) const {
    return path == m_knownPath ? m_known : std::nullopt;
}

void FileProbe::Look(const std::string& path) {
    m_looking = true;
    m_pool.start([this, path] {
        const bool exists = IsRegularFile(path);
        // Delivered on this object's thread; dropped with the object if it goes first.
        QMetaObject::invokeMethod(
            this, [this, path, exists] { OnAnswer(path, exists); }, Qt::QueuedConnection);
    });
}

void FileProbe::OnAnswer(const std::string& path, bool exists) {
    m_looking = false;
    // learned fires only for a new path or a changed answer; the same path with the same result
    // stays silent.
    const bool changed = path != m_knownPath || m_known != exists;
    m_knownPath = path;
    m_known = exists;
    // The pending path, if any, is looked at next, and the slot is emptied.
    if (m_next)
        Look(*std::exchange(m_next, std::nullopt));
    if (changed)
        emit learned();
}
