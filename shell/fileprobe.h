#pragma once

#include <QObject>
#include <QThreadPool>

#include <optional>
#include <string>

// Learns off the window's thread whether a path names a regular file, so that a slow or hung file
// system never holds the window: the window shows what was last learned and asks again when it
// matters (a menu about to show, a wallpaper just shown). One path is followed, the last one asked.
class FileProbe final : public QObject {
    Q_OBJECT

public:
    explicit FileProbe(QObject* parent = nullptr);
    // Waits for a look that runs, whose answer is dropped.
    ~FileProbe() override;

    // Looks at path on a thread of its own; learned is emitted when the answer differs from what was
    // known of it. Asked while a look runs, the last path asked is looked at after it.
    void Check(const std::string& path);
    // Whether path was a regular file at the last look; nothing when it was never looked at.
    std::optional<bool> Known(const std::string& path) const;

signals:
    void learned();

private:
    void Look(const std::string& path);
    void OnAnswer(const std::string& path, bool exists);

    QThreadPool m_pool;
    std::string m_knownPath;
    std::optional<bool> m_known;
    bool m_looking = false;
    std::optional<std::string> m_next;
};
