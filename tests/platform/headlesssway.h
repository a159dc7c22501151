#pragma once

#include "childprocess.h"
#include "tempdir.h"

#include <QColor>
#include <QStringList>

#include <filesystem>
#include <memory>
#include <string>

// The Wayland side of a wlroots session without a GPU: a real sway on the headless backend with two
// outputs, HEADLESS-1 (320 x 240) and HEADLESS-2 (200 x 150) beside it, with background, when given,
// as the background of its configuration. sway refuses to run as root: then it runs as nobody, in a
// runtime folder of that user's. WAYLAND_DISPLAY points at its socket.
class HeadlessSway {
public:
    explicit HeadlessSway(const std::string& background = "");

    // The runtime folder, owned by the user sway runs as, and sway's IPC socket in it.
    std::filesystem::path run() const { return m_dir / "run"; }
    const std::filesystem::path& socket() const { return m_socket; }

    // The colour at the centre of an output, read back with grim.
    QColor centre(const char* output) const;

    // command (the program first) as run by the user sway runs as: through setpriv when that is nobody.
    static QStringList asItsUser(QStringList command);

private:
    TempDir m_dir;
    std::unique_ptr<ChildProcess> m_sway;
    std::filesystem::path m_socket;
};
