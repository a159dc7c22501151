#pragma once

#include "instanceprotocol.h"

#include <QString>
#include <QStringList>

enum class InstanceLookup {
    NoRunningCopy, // no live copy holds the lock: the caller works alone
    Sent,          // the running copy carried out the command and replied
    Failed,        // a copy seems to run but the command did not get through; error says why
};

// Hands the command's words to the copy that is already running and waits for its reply.
// Connects first; when nothing answers, the lock file decides whether a copy runs at all. While a
// live copy holds the lock but does not listen yet (it is just starting), the connection is tried
// again for up to probeTimeoutMs. A listener whose answer to the probe is wrong is not this program:
// Failed, and the words are never sent to it. A runtime folder that is unsafe to use also gives
// Failed. Blocks the calling thread, which needs no event loop of its own.
InstanceLookup SendToRunningCopy(const QStringList& words, InstanceReply& reply, QString& error,
                                 int probeTimeoutMs = 1000, int replyTimeoutMs = 600000);

// Whether a live process holds the running copy's lock. Only reads the lock file, never takes it.
bool IsRunningCopyLocked();
