#include "previewloader.h"

#include "picturethreadpool.h"
#include "qimageofimage.h"
#include "thumbnail.h"

#include <QFutureWatcher>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <optional>

namespace {

// A pool task's answer: the preview, or nothing when the task found itself superseded.
using TaskResult = std::optional<PreviewLoader::Preview>;

} // namespace

PreviewLoader::Preview PreviewLoader::DecodePreview(const QString& path) {
    Thumbnail thumbnail;
    if (!MakeThumbnail(path.toStdString(), kBoxWidth, kBoxHeight, thumbnail))
        return {};
    return {QImageOf(thumbnail.pixels), QSize(thumbnail.width, thumbnail.height)};
}

PreviewLoader::PreviewLoader(QObject* parent)
    : QObject(parent), m_decoder(&PreviewLoader::DecodePreview),
      m_latest(std::make_shared<std::atomic<uint64_t>>(0)) {}

// Tasks still running finish on their own; their results go nowhere.
PreviewLoader::~PreviewLoader() {
    m_latest->fetch_add(1);
}

void PreviewLoader::Request(const QString& path) {
    const uint64_t number = m_latest->fetch_add(1) + 1;
    m_pending = true;
    auto* watcher = new QFutureWatcher<TaskResult>(this);
    connect(watcher, &QFutureWatcher<TaskResult>::finished, this, [this, watcher, number, path] {
        const TaskResult result = watcher->result();
        watcher->deleteLater();
        if (number != m_latest->load() || !result)
            return;
        m_pending = false;
        emit Loaded(path, *result);
    });
    watcher->setFuture(QtConcurrent::run(
        &PictureThreadPool(), [decoder = m_decoder, latest = m_latest, number, path]() -> TaskResult {
            if (number != latest->load())
                return std::nullopt;
            try {
                return decoder(path);
            } catch (const std::exception&) {
                // A picture that cannot be had (memory, say) is no picture; the window carries on.
                return PreviewLoader::Preview{};
            }
        }));
}

void PreviewLoader::Cancel() {
    m_latest->fetch_add(1);
    m_pending = false;
}
