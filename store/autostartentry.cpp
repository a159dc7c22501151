/*
 * Builds the path of the user's autostart entry under the XDG config folder and writes the entry
 * in one atomic replace.
 */
#include "autostartentry.h"

#include "atomicfile.h"
#include "folderpaths.h"
#include "xdgbasefolders.h"

std::string GetAutostartEntryPath(const std::string& fileName) {
    return JoinPath(JoinPath(GetXdgConfigHome(), "autostart"), fileName);
}

bool WriteAutostartEntry(const std::string& fileName, const std::string& content) {
    // When the folder cannot be created, the write is not attempted.
    return CreateFolder(JoinPath(GetXdgConfigHome(), "autostart")) &&
           WriteFileAtomically(GetAutostartEntryPath(fileName), content);
}

std::string HiddenAutostartEntry(const std::string& installedContent) {
    std::string content = installedContent;
    // A missing final newline is added so that "Hidden=true" starts its own line; empty content
    // gets only that line.
    if (!content.empty() && content.back() != '\n')
        content += '\n';
    return content + "Hidden=true\n";
}
