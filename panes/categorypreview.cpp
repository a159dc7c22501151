/*
 * Shows a thumbnail of a wallpaper of the category, composed on the picture thread pool. Update
 * builds a PreviewJob and starts it, or parks it as the single pending job while another runs.
 * OnFinished restarts with every entry when the first kSampleSearchLimit entries held no picture,
 * starts the pending job, or shows the picture. Each sample found is cached under the first
 * entries it was searched in, so a job with the same first entries reuses it.
 */
#include "categorypreview.h"

#include "covdatabase.h"
#include "picturethreadpool.h"
#include "qimageofimage.h"
#include "samplepicture.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// The size wallpapers are composed at: the first monitor's as the changer last measured it, else the
// primary screen's.
QSize ScreenSize(const COVDatabase& database) {
    const std::vector<Monitor>& monitors = database.Changer().Screen.monitors;
    if (!monitors.empty() && monitors.front().rect.width > 0 && monitors.front().rect.height > 0)
        return {monitors.front().rect.width, monitors.front().rect.height};
    // The changer's measured monitor comes first. The screen fallback is scaled to device pixels,
    // and 1920 by 1080 is used when there is no screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        return screen->size() * screen->devicePixelRatio();
    return {1920, 1080};
}

} // namespace

CategoryPreview::CategoryPreview(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Preview"));
    setAccessibleDescription(tr("A wallpaper of this category with its present settings and effects"));
    // 192 by 120 until the first Update measures a screen.
    m_thumbnailSize = ThumbnailSize(QSize(16, 10));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(&m_watcher, &QFutureWatcher<PreviewResult>::finished, this, &CategoryPreview::OnFinished);
}

// The worker's copy of its job outlives the widget; its result is simply not collected.
CategoryPreview::~CategoryPreview() = default;

QSize CategoryPreview::ThumbnailSize(QSize screen) {
    if (screen.width() <= 0 || screen.height() <= 0)
        return {kThumbnailWidth, kThumbnailWidth * 10 / 16};
    const int height =
        static_cast<int>(static_cast<int64_t>(kThumbnailWidth) * screen.height() / screen.width());
    return {kThumbnailWidth, std::clamp(height, 1, 4 * kThumbnailWidth)};
}

QSize CategoryPreview::sizeHint() const {
    // Two extra pixels for the one-pixel frame on each side.
    return m_thumbnailSize + QSize(2, 2);
}

void CategoryPreview::Update(const COVDatabase& database, const std::string& category) {
    const QSize screen = ScreenSize(database);
    const QSize thumbnail = ThumbnailSize(screen);
    if (thumbnail != m_thumbnailSize) {
        m_thumbnailSize = thumbnail;
        updateGeometry();
    }
    // Kept for OnFinished's full search, which dereferences it, so the database must outlive the
    // running composition.
    m_database = &database;
    m_category = category;
    PreviewJob job;
    job.sampleEntries =
        SampleSearchList(database.WallpaperPaths(), category, kSampleSearchLimit, &job.moreEntries);
    // The cached sample is reused only when both the first entries and whether more follow are
    // unchanged.
    if (m_sampleKnown && job.sampleEntries == m_sampleEntries && job.moreEntries == m_sampleMore) {
        job.sample = m_sample;
        job.sampleKnown = true;
    }
    job.settings = PreviewSettings(category, database.Categories(), database.Effects());
    job.screenWidth = screen.width();
    job.screenHeight = screen.height();
    job.width = thumbnail.width();
    job.height = thumbnail.height();
    if (m_running) {
        // Replaces any older waiting job, which then never runs.
        m_pending = std::move(job);
    } else {
        // The key is copied before job is moved into Start.
        std::vector<COVWallpaperPath> key = job.sampleEntries;
        const bool more = job.moreEntries;
        Start(std::move(job), std::move(key), more);
    }
}

void CategoryPreview::Start(PreviewJob job, std::vector<COVWallpaperPath> key, bool keyMore) {
    m_running = true;
    m_runningEntries = std::move(key);
    m_runningMore = keyMore;
    m_runningJob = job;
    // Kept without its entry list, which a full search replaces.
    m_runningJob.sampleEntries.clear();
    m_watcher.setFuture(
        QtConcurrent::run(&PictureThreadPool(), [job = std::move(job)] { return ComposePreview(job); }));
}

void CategoryPreview::OnFinished() {
    m_running = false;
    const PreviewResult result = m_watcher.result();
    if (result.searchedTooFew) {
        // No picture among the first entries: the latest request looks through all of them, its
        // sample kept under its first entries all the same.
        PreviewJob next = m_pending ? std::move(*m_pending) : std::move(m_runningJob);
        m_pending.reset();
        // The key is recomputed from the database's present entries. next.moreEntries receives
        // whether more follow before it is set to false for the full list.
        std::vector<COVWallpaperPath> key =
            SampleSearchList(m_database->WallpaperPaths(), m_category, kSampleSearchLimit, &next.moreEntries);
        const bool keyMore = next.moreEntries;
        next.sampleEntries = SampleSearchList(m_database->WallpaperPaths(), m_category);
        next.moreEntries = false;
        next.sampleKnown = false;
        Start(std::move(next), std::move(key), keyMore);
        return;
    }
    m_sampleEntries = std::move(m_runningEntries);
    m_sampleMore = m_runningMore;
    m_sample = result.sample;
    m_sampleKnown = true;
    if (m_pending) {
        PreviewJob next = std::move(*m_pending);
        m_pending.reset();
        // The finished job's picture is dropped here as stale; only the sample it found is passed
        // on.
        if (next.sampleEntries == m_sampleEntries && next.moreEntries == m_sampleMore) {
            next.sample = m_sample;
            next.sampleKnown = true;
        }
        std::vector<COVWallpaperPath> key = next.sampleEntries;
        const bool more = next.moreEntries;
        Start(std::move(next), std::move(key), more);
        return;
    }
    m_thumbnail = QImageOf(result.thumbnail);
    update();
    emit thumbnailReady();
}

void CategoryPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect frame(QPoint(0, 0), m_thumbnailSize + QSize(2, 2));
    painter.setPen(palette().color(QPalette::Dark));
    // Shrunk by one because a one-pixel pen draws one pixel beyond the right and bottom edges.
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    const QRect inside = frame.adjusted(1, 1, -1, -1);
    // Midlight fills the inside until the first picture arrives; a picture of another size is
    // scaled into it.
    if (m_thumbnail.isNull())
        painter.fillRect(inside, palette().color(QPalette::Midlight));
    else
        painter.drawImage(inside, m_thumbnail);
}
