#pragma once

#include "creditlist.h"

#include <string>
#include <utility>
#include <vector>

// What is known of the picture at path, as key and value pairs in a fixed order: for a picture a
// source downloaded its title, author, licence, page, address, source and fetch time (each only when
// known) and its path; for any other its path and size in bytes. Keys are English words that never
// change with the language.
std::vector<std::pair<std::string, std::string>> DescribeWallpaper(const CreditList& credits,
                                                                   const std::string& path);
