#pragma once

#include <string>

// Where a downloaded picture came from and whom it is owed to.
struct PictureCredit {
    // The file in the source's folder; empty once the source's keep limit deleted it (the record
    // stays so that the picture is never downloaded again).
    std::string Path;
    std::string Source;
    std::string Title;
    std::string Author;
    std::string Licence;
    // The page that shows the picture, and the address it was downloaded from.
    std::string Page;
    std::string Address;
    // SHA-256 of the file's bytes, in hexadecimal.
    std::string Hash;
    // When it was downloaded (UTC, "YYYY-MM-DDTHH:MM:SSZ").
    std::string Fetched;
};
