/*
 * Tests the text form of a wallpaper record list: each record becomes a type letter, category and
 * path joined by semicolons, with one NUL ending the whole list. Decoding takes three fields at a
 * time and stops at the first NUL.
 */
#include "wallpaperpathlist.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

TEST(WallpaperPathList, EncodesRecordsJoinedBySemicolonsAndEndedByNul) {
    const std::vector<COVWallpaperPath> records = {
        {WPT_File, "Nature", "/p/a.png"}, {WPT_Folder, "Nature", "/p/trees"}, {WPT_None, "Odd", "/p/x"}};
    // F marks a file, D a folder and U anything else; the s suffix keeps the NUL inside the
    // std::string.
    EXPECT_EQ(EncodeWallpaperPathList(records), "F;Nature;/p/a.png;D;Nature;/p/trees;U;Odd;/p/x\0"s);
    EXPECT_EQ(EncodeWallpaperPathList({}), "\0"s);
}

TEST(WallpaperPathList, LeavesOutRecordsItCannotCarry) {
    // A ';' inside a category or path would shift every later field, so those records are dropped,
    // and only records 1 and 3 survive.
    const std::vector<COVWallpaperPath> records = {{WPT_File, "Nature", "/p/semi;colon.png"},
                                                   {WPT_File, "Nature", "/p/a.png"},
                                                   {WPT_File, "Sea;Sky", "/p/b.png"},
                                                   {WPT_Folder, "Nature", "/p/c"}};
    const std::string text = EncodeWallpaperPathList(records);
    EXPECT_EQ(text, "F;Nature;/p/a.png;D;Nature;/p/c\0"s);
    EXPECT_EQ(DecodeWallpaperPathList(text), (std::vector<COVWallpaperPath>{records[1], records[3]}));
}

TEST(WallpaperPathList, DecodesThreeFieldsAtATime) {
    struct Case {
        std::string text;
        std::vector<COVWallpaperPath> records;
    };
    // An incomplete trailing record is dropped; unknown letters, even a lowercase f, decode as
    // WPT_None; nothing after a NUL is read.
    const Case cases[] = {
        {"F;Nature;/a.png;D;Sea;/b\0"s, {{WPT_File, "Nature", "/a.png"}, {WPT_Folder, "Sea", "/b"}}},
        {"F;Nature;/a.png", {{WPT_File, "Nature", "/a.png"}}},
        {"F;Nature;/a.png;D;Sea", {{WPT_File, "Nature", "/a.png"}}},
        {"X;Nature;/a.png;f;Sea;/b", {{WPT_None, "Nature", "/a.png"}, {WPT_None, "Sea", "/b"}}},
        {"F;;/a.png", {{WPT_File, "", "/a.png"}}},
        {"F;Nature;/a.png\0D;Sea;/b"s, {{WPT_File, "Nature", "/a.png"}}},
        {"", {}},
        {"\0"s, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeWallpaperPathList(c.text), c.records) << c.text;
}

} // namespace
