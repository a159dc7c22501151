#pragma once

#include <sys/types.h>

#include <string>

// Opens path for reading only when it is a regular file (or a link to one). A pipe, socket or
// device is not opened at all, as opening or reading one could block or never end; the open
// itself never waits, and the type is checked again on what was opened. Returns the descriptor
// (blocking, close-on-exec) with the file's size, or -1 with errno set (ENXIO for a file that is
// not regular).
int OpenRegularFile(const std::string& path, off_t& size);

// The whole content of the regular file at path, when it is at most maxSize bytes. False when
// it is missing, not a regular file, larger, or cannot be read; a file that shrank while being
// read gives what was there.
bool ReadRegularFile(const std::string& path, std::string& content, off_t maxSize);

// Whether path names a regular file (or a link to one) now.
bool IsRegularFile(const std::string& path);
