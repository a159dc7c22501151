/*
 * Opens help pages, web addresses, picture files and folders through the desktop's URL handling.
 * Web addresses are checked before they are opened, and showing a file falls back to opening its
 * folder.
 */
#include "desktoplinks.h"

#include "activationtoken.h"
#include "filemanagerlink.h"
#include "installedpaths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

void OpenHelpPage(int contextId) {
    const QString page = FindHelpPage();
    if (page.isEmpty())
        return;
    QUrl url = QUrl::fromLocalFile(page);
    // A nonzero context id becomes the URL fragment; for example, 42 gives "#context-42".
    if (contextId != 0)
        url.setFragment(QStringLiteral("context-%1").arg(contextId));
    QDesktopServices::openUrl(url);
}

bool OpenWebPage(const QString& address) {
    // StrictMode rejects malformed text. The scheme and host checks then turn away anything but an
    // http or https address with a host.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}

bool OpenPictureFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void ShowFileInFolder(const QString& path) {
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(path).absolutePath());
    // The window the user asked in (the tray's menu has none on Wayland) passes the focus on.
    ShowItemInFileManager(path, ActivationToken(QGuiApplication::focusWindow()), [folder](bool failed) {
        if (failed)
            QDesktopServices::openUrl(folder);
    });
}
