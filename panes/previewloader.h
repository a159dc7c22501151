#pragma once

#include <QImage>
#include <QObject>
#include <QSize>
#include <QString>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// Decodes the wallpaper pane's preview pictures on the thread pool, so that the window never waits on
// a large or slow file. Only the latest request counts: a result that comes back after a newer
// request (or a Cancel) is dropped, and a request still waiting for a thread is skipped once a newer
// one has come.

class PreviewLoader final : public QObject {
    Q_OBJECT

public:
    // A decoded preview: the picture fitted into the box and the size the file declares; a null
    // image when the file is no readable picture.
    struct Preview {
        QImage image;
        QSize size;
    };
    // Runs on a pool thread; must not touch anything of the user-interface thread.
    using Decoder = std::function<Preview(const QString& path)>;

    // The preview box, in pixels.
    static constexpr int kBoxWidth = 160;
    static constexpr int kBoxHeight = 120;

    // The file at path fitted into the box by the engine's decoders and resampler.
    static Preview DecodePreview(const QString& path);

    explicit PreviewLoader(QObject* parent = nullptr);
    ~PreviewLoader() override;

    // Replaces the decoder (DecodePreview at first) for the requests from now on.
    void SetDecoder(Decoder decoder) { m_decoder = std::move(decoder); }

    // Starts decoding path; Loaded follows unless a newer request or a Cancel comes first.
    void Request(const QString& path);
    // Forgets the pending request, if any.
    void Cancel();
    bool IsPending() const { return m_pending; }

signals:
    void Loaded(const QString& path, const PreviewLoader::Preview& preview);

private:
    Decoder m_decoder;
    // The number of the latest request, shared with the pool's tasks so that a superseded one can
    // skip its work.
    std::shared_ptr<std::atomic<uint64_t>> m_latest;
    bool m_pending = false;
};
