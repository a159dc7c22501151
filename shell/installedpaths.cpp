#include "installedpaths.h"

#include "buildsettings.h"
#include "folderpaths.h"

#include <QDir>
#include <QFileInfo>

namespace {

QString ProgramFolder() {
    return QString::fromStdString(GetProgramFolderPath());
}

// A build setting's path, made absolute against the program's folder when it is relative.
QString Installed(const char* setting) {
    const QString path = QString::fromUtf8(setting);
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    return QDir::cleanPath(QDir(ProgramFolder()).filePath(path));
}

} // namespace

QString FindHelpPage() {
    for (const QString& path :
         {QDir(ProgramFolder()).filePath("OrviascapeHelp.html"), Installed(BuildSettings::kHelpPage)}) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

QStringList PluginFolders() {
    return {ProgramFolder(), Installed(BuildSettings::kPluginFolder)};
}
