#pragma once

#include <string>

// The user's own autostart entry: $XDG_CONFIG_HOME/autostart/<fileName>. Desktop sessions start the
// program it names at log-in; under the name of the entry installed for all users it also stands
// in for that one.
std::string GetAutostartEntryPath(const std::string& fileName);

// Writes content as the entry, creating the autostart folder when missing; the file is replaced in
// one rename, so it is never half-written. False when it could not be written.
bool WriteAutostartEntry(const std::string& fileName, const std::string& content);

// The installed entry's content with "Hidden=true" added to its group: written as the user's entry
// under the installed entry's name, it keeps the desktop from starting the program at log-in at all
// (the freedesktop way to switch off an autostart entry installed for all users).
std::string HiddenAutostartEntry(const std::string& installedContent);
