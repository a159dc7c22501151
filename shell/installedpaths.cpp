#include "installedpaths.h"

#include "buildsettings.h"
#include "folderpaths.h"
#include "programtranslations.h"
#include "userlanguage.h"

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

// The help page of that name in the program's folder or beside the installed page; empty when
// neither is there.
QString FindHelpPageNamed(const QString& fileName) {
    const QString installed = Installed(BuildSettings::kHelpPage);
    const QStringList places{QDir(ProgramFolder()).filePath(fileName),
                             installed.isEmpty() ? QString() : QFileInfo(installed).dir().filePath(fileName)};
    for (const QString& path : places) {
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return {};
}

} // namespace

QString FindHelpPage() {
    // The page in the language of the program's texts (OrviascapeHelp.de.html); the English page is
    // the one without a language in its name, and stands in for a language without a page.
    const QString language = LanguageCode(ProgramLanguage());
    if (!language.isEmpty() && language != QLatin1String("en")) {
        if (const QString page = FindHelpPageNamed(QStringLiteral("OrviascapeHelp.%1.html").arg(language));
            !page.isEmpty())
            return page;
    }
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
