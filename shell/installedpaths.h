#pragma once

#include <QString>
#include <QStringList>

// Where the program looks for the files installed beside it. Its own folder comes first, so that a
// build runs with the help page and plug-ins of that build.

// The help page's file, or empty when there is none.
QString FindHelpPage();

// The folders searched for the plug-in libraries, in order.
QStringList PluginFolders();
