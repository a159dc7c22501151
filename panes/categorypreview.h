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
    void Start(PreviewJob job);
    void OnFinished();

    QFutureWatcher<PreviewResult> m_watcher;
    bool m_running = false; // from Start until its picture is taken in
    std::optional<PreviewJob> m_pending;
    // The entries the running job looks for its sample in, and what the last finished job found
    // for its entries, so that a folder is not scanned again for every change.
    std::vector<COVWallpaperPath> m_runningEntries;
    std::vector<COVWallpaperPath> m_sampleEntries;
    std::string m_sample;
    bool m_sampleKnown = false;
    QSize m_thumbnailSize;
    QImage m_thumbnail;
};
