#include "desktoplinks.h"

#include "buildsettings.h"
#include "folderpaths.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

QString FindHelpPage() {
    const QString besideProgram =
        QDir(QString::fromStdString(GetProgramFolderPath())).filePath("OrviascapeHelp.html");
    for (const QString& path : {besideProgram, QString::fromUtf8(BuildSettings::kHelpPage)}) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

void OpenHelpPage(int contextId) {
    const QString page = FindHelpPage();
    if (page.isEmpty())
        return;
    QUrl url = QUrl::fromLocalFile(page);
    if (contextId != 0)
        url.setFragment(QStringLiteral("context-%1").arg(contextId));
    QDesktopServices::openUrl(url);
}

bool OpenWebPage(const QString& address) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https") || url.host().isEmpty())
        return false;
    return QDesktopServices::openUrl(url);
}
