#pragma once

#include "composepreview.h"

#include <QFutureWatcher>
#include <QImage>
#include <QWidget>

#include <optional>
#include <string>
#include <vector>

class COVDatabase;

// A small picture of a wallpaper of the category with its present settings and effects, composed by
// the engine on a worker thread. One composition runs at a time: a request made meanwhile waits,
// replaces any older waiting one, and the running composition's picture is dropped as stale.
class CategoryPreview final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kThumbnailWidth = 192;

    explicit CategoryPreview(QWidget* parent = nullptr);
    ~CategoryPreview() override;

    // Starts composing the category's preview from the database's present lists and the size of the
    // screen the wallpaper is composed for.
    void Update(const COVDatabase& database, const std::string& category);

    // The last picture composed for the latest request; null until there is one.
    const QImage& Thumbnail() const { return m_thumbnail; }
    bool IsComposing() const { return m_running; }

    // The thumbnail's size for a screen: kThumbnailWidth wide, the screen's proportions.
    static QSize ThumbnailSize(QSize screen);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

signals:
    // A picture for the latest request is shown.
    void thumbnailReady();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The first entries a sample is looked for in: enough for nearly every collection, few enough
    // that a library of a hundred thousand pictures is never copied for it.
    static constexpr size_t kSampleSearchLimit = 64;

    // Starts job; key is the first entries it was asked for (sampleEntries, or what they were cut
    // to when the job searches through all of them), which its sample is kept under.
    void Start(PreviewJob job, std::vector<COVWallpaperPath> key, bool keyMore);
    void OnFinished();

    QFutureWatcher<PreviewResult> m_watcher;
    bool m_running = false; // from Start until its picture is taken in
    std::optional<PreviewJob> m_pending;
    // The running job, without its entries, should its first entries hold no picture.
    PreviewJob m_runningJob;
    // The latest request's database and category, for a search through all the entries.
    const COVDatabase* m_database = nullptr;
    std::string m_category;
    // The first entries the running job looks for its sample in, and those of the last finished job
    // with the sample it found, so that a folder is not scanned again for every change.
    std::vector<COVWallpaperPath> m_runningEntries;
    bool m_runningMore = false;
    std::vector<COVWallpaperPath> m_sampleEntries;
    bool m_sampleMore = false;
    std::string m_sample;
    bool m_sampleKnown = false;
    QSize m_thumbnailSize;
    QImage m_thumbnail;
};
