/*
 * Finds, checks and creates the per-user runtime folder for private files. CheckRuntimeFolder
 * judges a path with lstat and the effective user id. CreateRuntimeFolder makes the folder with
 * mode 0700 and then runs that same check, so a folder that already existed must meet the same
 * rules as a new one.
 */
#include "runtimefolder.h"

#include "programtranslations.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

QString RuntimeFolderPath() {
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // A relative base yields no path at all. cleanPath drops a doubled or trailing slash:
    // "/run/user/1000/" gives "/run/user/1000/orviascape".
    if (base.isEmpty() || !QDir::isAbsolutePath(base))
        return {};
    return QDir::cleanPath(base + QStringLiteral("/orviascape"));
}

RuntimeFolderState CheckRuntimeFolder(const QString& path, QString* error) {
    struct stat info;
    // lstat, not stat, so that a symbolic link is judged as itself and not as the folder it points
    // to.
    if (lstat(QFile::encodeName(path).constData(), &info) != 0) {
        // Only a path that does not exist counts as Missing. Any other failure, such as no search
        // permission on a parent, is Unusable.
        if (errno == ENOENT)
            return RuntimeFolderState::Missing;
        *error = CommandLineText::tr("Cannot examine the runtime folder %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return RuntimeFolderState::Unusable;
    }
    QString reason;
    // The tests run in order and the first that fails gives the reason. The mode is shown as four
    // octal digits, so mode 0755 is reported as "0755".
    if (S_ISLNK(info.st_mode))
        reason = CommandLineText::tr("it is a symbolic link");
    else if (!S_ISDIR(info.st_mode))
        reason = CommandLineText::tr("it is not a folder");
    else if (info.st_uid != geteuid())
        reason = CommandLineText::tr("it belongs to user id %1, not to this user (%2)")
                     .arg(info.st_uid)
                     .arg(geteuid());
    else if (info.st_mode & (S_IRWXG | S_IRWXO))
        reason = CommandLineText::tr("other users have access to it (mode %1, it must be 0700)")
                     .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'));
    if (reason.isEmpty())
        return RuntimeFolderState::Usable;
    *error = CommandLineText::tr("The runtime folder %1 is not safe to use: %2").arg(path, reason);
    return RuntimeFolderState::Unusable;
}

bool CreateRuntimeFolder(const QString& path, QString* error) {
    // An existing path is not an error here; the check that follows refuses it unless it is a
    // private folder of this user.
    if (mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST) {
        *error = CommandLineText::tr("Cannot create the runtime folder %1: %2")
                     .arg(path, QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    return CheckRuntimeFolder(path, error) == RuntimeFolderState::Usable;
}
