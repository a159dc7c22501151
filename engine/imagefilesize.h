#pragma once

#include <string>

// The size a picture file declares, read from its headers alone (never the pixels; at most the
// first 4 MiB, where a GIF's extensions or a JPEG's metadata come before the size), so that the
// shapes of thousands of files can be looked at quickly. The format follows the extension, as when
// composing. The size is the one composing would use: a GIF's screen widened to its first frame, a
// bitmap's height without its sign. False when the file is not a regular file, cannot be read, or
// its headers are missing, damaged or declare no pixels.
bool ReadImageFileSize(const std::string& path, int& width, int& height);
