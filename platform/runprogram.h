#pragma once

#include <QString>
#include <QStringList>

// Runs program with the argument vector as it is (no shell) and waits at most timeoutMs.
// True when it started and exited with status 0; its standard output goes to output.
// Otherwise error says what failed: not found, timed out, crashed, or the exit status with
// the first line of its error output.
bool RunProgram(const QString& program, const QStringList& arguments, QString* output, QString* error,
                int timeoutMs = 15000);
