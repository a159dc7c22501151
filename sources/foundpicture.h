#pragma once

#include <QString>

#include <vector>

// A picture a feed or a provider offers, with what it says about it.
struct FoundPicture {
    QString address;
    QString title;
    QString author;
    QString licence;
    QString page;
    // A provider's own id of the picture, for a second request about it (Wallhaven's uploader).
    QString id;
};

// What an answer offered, newest first, or why it could not be read.
struct FoundPictures {
    std::vector<FoundPicture> pictures;
    QString error;
};
