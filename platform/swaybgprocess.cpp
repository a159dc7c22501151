#include "swaybgprocess.h"

#include "programtranslations.h"
#include "runtimefolder.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What /proc tells of a process of this user.
struct ProcessState {
    bool alive = false;  // exists, is not a zombie, belongs to this user
    char state = 0;      // R, S, D...
    qint64 cpuTicks = 0; // user and system time
    QString startTime;   // clock ticks after boot: with the id, names one process for ever
    QString command;     // its short name
};

ProcessState ReadProcess(qint64 pid) {
    ProcessState process;
    const QString folder = QStringLiteral("/proc/%1").arg(pid);
    struct stat info;
    if (pid <= 0 || stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != geteuid())
        return process;
    QFile statFile(folder + QStringLiteral("/stat"));
    if (!statFile.open(QIODevice::ReadOnly))
        return process;
    // "pid (comm) state ppid ...": the name may hold spaces and parentheses, so the fields are
    // counted from the last closing parenthesis.
    const QByteArray line = statFile.readAll();
    const qsizetype open = line.indexOf('('), close = line.lastIndexOf(')');
    if (open < 0 || close < open)
        return process;
    const QList<QByteArray> fields = line.mid(close + 2).simplified().split(' ');
    if (fields.size() < 20)
        return process;
    process.command = QString::fromLocal8Bit(line.mid(open + 1, close - open - 1));
    process.state = fields[0].isEmpty() ? 0 : fields[0][0];
    process.cpuTicks = fields[11].toLongLong() + fields[12].toLongLong(); // utime, stime
    process.startTime = QString::fromLatin1(fields[19]);                  // starttime
    process.alive = process.state != 'Z' && process.state != 'X';
    return process;
}

// The files of the display's swaybg in the runtime folder, which is created when missing.
struct SwaybgFiles {
    QString record; // "PID STARTTIME"
    QString log;    // its error output
};

bool Files(SwaybgFiles* files, QString* error) {
    const QString folder = RuntimeFolderPath();
    if (folder.isEmpty()) {
        *error =
            DesktopBackendText::tr("there is no runtime folder (XDG_RUNTIME_DIR) to keep track of swaybg");
        return false;
    }
    if (!CreateRuntimeFolder(folder, error))
        return false;
    // A compositor per display: each keeps its own swaybg.
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY", QStringLiteral("wayland-0"));
    display.replace('/', '_');
    files->record = folder + QStringLiteral("/swaybg-") + display + QStringLiteral(".pid");
    files->log = folder + QStringLiteral("/swaybg-") + display + QStringLiteral(".log");
    return true;
}

// The recorded swaybg when it still runs: the same process id, start time and name.
qint64 RecordedProcess(const QString& record) {
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QStringList words = QString::fromLatin1(file.readAll()).split(' ', Qt::SkipEmptyParts);
    if (words.size() != 2)
        return 0;
    const qint64 pid = words[0].toLongLong();
    const ProcessState process = ReadProcess(pid);
    if (!process.alive || process.startTime != words[1].trimmed() ||
        process.command != QLatin1String("swaybg"))
        return 0;
    return pid;
}

void Terminate(qint64 pid) {
    if (pid <= 0)
        return;
    kill(static_cast<pid_t>(pid), SIGTERM);
    // Gone before the caller goes on, so that it never sees two of them.
    QDeadlineTimer deadline(2000);
    while (ReadProcess(pid).alive && !deadline.hasExpired())
        QThread::msleep(10);
}

// What swaybg wrote, one line a message, without the time and source place it puts in front.
QStringList LogMessages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList messages;
    for (const QString& line : QString::fromLocal8Bit(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        const qsizetype place = line.indexOf(QStringLiteral("] "));
        messages << (place >= 0 ? line.mid(place + 2) : line).trimmed();
    }
    return messages;
}

// swaybg says nothing once it has drawn. It has when it has found its outputs (it names each in its
// error output as it does) and then sits idle: asleep, its processor time unchanged over several
// looks. One that ends meanwhile, or says it failed (a picture it cannot read leaves it running with
// nothing to show), failed; after the time limit it counts as drawn.
bool WaitUntilDrawn(qint64 pid, const QString& log, int outputs, QString* error) {
    constexpr int kLookMs = 20;
    constexpr int kIdleLooks = 5;
    QDeadlineTimer settled(1000), limit(5000);
    qint64 lastTicks = -1;
    int idleLooks = 0;
    while (!limit.hasExpired()) {
        const ProcessState process = ReadProcess(pid);
        const QStringList messages = LogMessages(log);
        const QStringList failures = messages.filter(QStringLiteral("fail"), Qt::CaseInsensitive);
        if (!process.alive || !failures.isEmpty()) {
            const QString reason =
                failures.isEmpty() ? messages.value(messages.size() - 1) : failures.front();
            if (!process.alive)
                *error = reason.isEmpty() ? DesktopBackendText::tr("swaybg ended at once")
                                          : DesktopBackendText::tr("swaybg ended at once: %1").arg(reason);
            else
                *error = DesktopBackendText::tr("swaybg cannot show the wallpaper: %1").arg(reason);
            return false;
        }
        idleLooks = process.state == 'S' && process.cpuTicks == lastTicks ? idleLooks + 1 : 0;
        lastTicks = process.cpuTicks;
        if (idleLooks >= kIdleLooks &&
            (messages.filter(QStringLiteral("Found config")).size() >= outputs || settled.hasExpired()))
            return true;
        QThread::msleep(kLookMs);
    }
    return true;
}

} // namespace

bool SwaybgProcess::Replace(const QStringList& arguments, int outputs, QString* error) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("swaybg"));
    if (program.isEmpty()) {
        *error = DesktopBackendText::tr("swaybg is not installed; install the package swaybg");
        return false;
    }
    SwaybgFiles files;
    if (!Files(&files, error))
        return false;
    const qint64 previous = RecordedProcess(files.record);

    // A new file: the previous swaybg keeps writing to the one it has open.
    QFile::remove(files.log);
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(files.log);
    qint64 pid = 0;
    if (!process.startDetached(&pid)) {
        *error = DesktopBackendText::tr("cannot start %1 (%2)").arg(program, process.errorString());
        return false;
    }
    if (!WaitUntilDrawn(pid, files.log, outputs, error)) {
        Terminate(pid);
        return false;
    }

    // Unrecorded, it could never be ended: it goes, and the previous one stays.
    QSaveFile record(files.record);
    if (!record.open(QIODevice::WriteOnly) ||
        record.write(QStringLiteral("%1 %2\n").arg(pid).arg(ReadProcess(pid).startTime).toLatin1()) < 0 ||
        !record.commit()) {
        *error = DesktopBackendText::tr("cannot write %1 (%2)").arg(files.record, record.errorString());
        Terminate(pid);
        return false;
    }
    // The new one has drawn (sway stacks it beneath the old one): ending the old one now uncovers it,
    // never the bare background.
    Terminate(previous);
    return true;
}

void SwaybgProcess::End() {
    SwaybgFiles files;
    QString ignored;
    if (!Files(&files, &ignored))
        return;
    Terminate(RecordedProcess(files.record));
    QFile::remove(files.record);
    QFile::remove(files.log);
}

void SwaybgProcess::EndSwaysOwn() {
    const QByteArray session = "SWAYSOCK=" + qgetenv("SWAYSOCK");
    if (session == "SWAYSOCK=")
        return;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        const ProcessState process = number ? ReadProcess(pid) : ProcessState();
        if (!process.alive || process.command != QLatin1String("swaybg"))
            continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!environment.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> variables = environment.readAll().split('\0');
        const bool handedByCompositor =
            std::any_of(variables.begin(), variables.end(),
                        [](const QByteArray& v) { return v.startsWith("WAYLAND_SOCKET="); });
        if (handedByCompositor && variables.contains(session))
            Terminate(pid);
    }
}

qint64 SwaybgProcess::Running() {
    SwaybgFiles files;
    QString ignored;
    return Files(&files, &ignored) ? RecordedProcess(files.record) : 0;
}
