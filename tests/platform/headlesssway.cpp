/*
 * Gives tests a running sway on the headless backend. The constructor writes a private runtime
 * folder and configuration, then starts sway through env, and through setpriv as well when the
 * test runs as root. It waits for the Wayland socket, exports it and records the IPC socket.
 * centre reads a pixel back with grim, and asItsUser wraps other commands in the same switch of
 * user.
 */
#include "headlesssway.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

HeadlessSway::HeadlessSway(const std::string& background) {
    const bool root = geteuid() == 0;
    // Reachable, not writable, by the user sway runs as.
    fs::permissions(m_dir.path(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    const fs::path run = m_dir / "run";
    fs::create_directory(run);
    // The second output starts at x 320, right where the first, 320 wide, ends. A bg line is
    // written only for a non-empty background.
    WriteFileBytes(run / "config", "xwayland disable\n"
                                   "output HEADLESS-1 resolution 320x240 position 0 0\n"
                                   "output HEADLESS-2 resolution 200x150 position 320 0\n" +
                                       (background.empty() ? "" : "output * bg " + background + "\n"));
    // As root, run and config go to ids 65534, the same ids setpriv switches sway to below.
    if (root && (chown(run.c_str(), 65534, 65534) != 0 || chown((run / "config").c_str(), 65534, 65534) != 0))
        throw std::runtime_error("cannot hand the runtime folder to nobody");
    fs::permissions(run, fs::perms::owner_all);
    std::vector<std::string> argv;
    if (root)
        argv = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    // env removes the test session's display variables so sway does not nest inside it.
    // XDG_RUNTIME_DIR and HOME point at run, so its sockets and lock land there.
    argv.insert(argv.end(), {"env", "-u", "WAYLAND_DISPLAY", "-u", "XDG_CURRENT_DESKTOP", "-u", "DISPLAY",
                             "XDG_RUNTIME_DIR=" + run.string(), "HOME=" + run.string(),
                             "WLR_BACKENDS=headless", "WLR_RENDERER=pixman", "WLR_LIBINPUT_NO_DEVICES=1",
                             "WLR_HEADLESS_OUTPUTS=2", "sway", "-c", (run / "config").string()});
    m_sway = std::make_unique<ChildProcess>(argv);
    // Polls for the lock for up to 400 × 25 ms, ten seconds.
    for (int i = 0; i < 400 && !fs::exists(run / "wayland-1.lock"); ++i)
        QThread::msleep(25);
    // The socket comes after its lock; the outputs are ready a little later.
    QThread::msleep(300);
    if (!fs::exists(run / "wayland-1"))
        throw std::runtime_error("sway did not start");
    setenv("WAYLAND_DISPLAY", (run / "wayland-1").c_str(), 1);
    // The IPC socket is the entry whose name starts with "sway-ipc."; when there is none, socket()
    // stays empty.
    for (const auto& entry : fs::directory_iterator(run)) {
        if (entry.path().filename().string().rfind("sway-ipc.", 0) == 0)
            m_socket = entry.path();
    }
}

QColor HeadlessSway::centre(const char* output) const {
    const QString shot = QString::fromStdString((m_dir / "shot.png").string());
    // Removing an older shot makes a failed grim give a null image and an invalid QColor, not
    // stale pixels.
    QFile::remove(shot);
    QProcess grim;
    grim.start(QStringLiteral("grim"), {QStringLiteral("-o"), QString::fromLatin1(output), shot});
    grim.waitForFinished();
    const QImage image(shot);
    // For HEADLESS-1, 320 x 240, this reads pixel (160, 120).
    return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
}

QStringList HeadlessSway::asItsUser(QStringList command) {
    if (geteuid() != 0)
        return command;
    return QStringList{QStringLiteral("setpriv"), QStringLiteral("--reuid=65534"),
                       QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")} +
           command;
}
