#pragma once

#include "imagefile.h"

#include <cstddef>
#include <cstdint>
#include <string>

// What each fuzzer does with one input, shared by the fuzzers and the test that replays their
// findings. A check that finds a broken promise traps (the sanitizers catch the rest), so a bad
// input ends the process.

// Decodes data as format and touches every pixel of the result. An odd length also asks for a
// third of the size, so that JPEG's scaled decoding runs too.
void CheckDecoder(ImageFormat format, const uint8_t* data, size_t size);

// The clipboard's bitmap writer: any block is refused or becomes a bitmap file whose header agrees
// with its length.
void CheckDibWriter(const uint8_t* data, size_t size);

// The data files' reader: any bytes, whole, cut short or damaged, parse without a crash, and what
// was parsed can be written and parsed again.
void CheckDataFile(const uint8_t* data, size_t size);

// Runs the check a file of a fuzzer's findings belongs to, chosen by its extension: a picture's
// (".bmp", ".jpg", ".png", ".gif"), ".dib" for the bitmap writer, ".dat" for the data files. False
// for any other extension.
bool CheckFinding(const std::string& path, const uint8_t* data, size_t size);
