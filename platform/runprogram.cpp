/*
 * Runs one external program to completion through QProcess. Each way it can fail becomes one
 * translated message: it cannot start, it runs past the time limit, it crashes, or it exits with a
 * status other than 0.
 */
#include "runprogram.h"

#include "programtranslations.h"

#include <QProcess>

bool RunProgram(const QString& program, const QStringList& arguments, QString* output, QString* error,
                int timeoutMs) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // Standard input is the null device, so a program that reads it gets end of file at once
    // instead of waiting until the timeout.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(timeoutMs)) {
        *error = DesktopBackendText::tr("cannot start %1 (%2)").arg(program, process.errorString());
        return false;
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished(1000);
        *error =
            DesktopBackendText::tr("%1 did not finish within %2 seconds").arg(program).arg(timeoutMs / 1000);
        return false;
    }
    // Output is stored before the crash and exit-status checks, so a caller that passed output
    // also gets what a failing program printed.
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    if (process.exitStatus() != QProcess::NormalExit) {
        *error = DesktopBackendText::tr("%1 crashed").arg(program);
        return false;
    }
    if (process.exitCode() != 0) {
        // Only the first line of the trimmed error output is kept: "\nusage: x\nmore" gives
        // "usage: x".
        const QString message =
            QString::fromUtf8(process.readAllStandardError()).trimmed().section('\n', 0, 0);
        *error = DesktopBackendText::tr("%1 failed with exit status %2").arg(program).arg(process.exitCode());
        if (!message.isEmpty())
            *error += QStringLiteral(": ") + message;
        return false;
    }
    return true;
}
