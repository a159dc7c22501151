#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A device-independent bitmap block as the clipboard carries it: a bitmap information header of 40
// or more bytes, for bit-field compression three 32-bit colour masks (inside a header of 52 bytes
// or more, else right after it), the colour table and the pixel rows.

// The bytes of the .bmp file that WriteDibAsBmp writes for the block. Files of 1, 2, 4, 8 and 24 bits
// a pixel keep their pixels, colour table and row order; 16- and 32-bit images become 24-bit ones;
// the information header is always written as 40 bytes. False, with file left empty, for a block
// that is compressed (run-length, JPEG, PNG), of another bit count, or whose header promises more
// bytes than the block holds: nothing is ever read past size.
bool DibToBmpFile(const uint8_t* dib, size_t size, std::string& file);

// Writes the block as a .bmp file at path. The file appears whole or not at all: it is written under
// a temporary name in the same folder and renamed into place. False when the block is refused (error
// 0) or the file cannot be written (error: the system's error number, such as EACCES or ENOSPC).
bool WriteDibAsBmp(const uint8_t* dib, size_t size, const std::string& path, int& error);
