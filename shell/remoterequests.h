#pragma once

#include "instanceprotocol.h"

#include <QStringList>

#include <functional>

class CMainFrame;
class COVDatabase;

// Carries out a command that another process of the program sent to this running copy, exactly as
// the menu command does, and answers as the command line would have: exit status, the text for
// standard output and the text for standard error. The answer may come later, when a change ends.
void HandleRemoteRequest(CMainFrame& frame, const COVDatabase& database, const QStringList& words,
                         const std::function<void(const InstanceReply&)>& reply);
