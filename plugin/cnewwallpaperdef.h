#pragma once

#include <string>

// One entry of the maker's new-wallpaper feed.
struct CNewWallpaperDef {
    int m_nWallpaperID = 0;
    std::string m_strTitle;
    // Full local path of the downloaded thumbnail; set when the window fetches it, empty when the
    // entry's address gives no usable file name or no download was tried.
    std::string m_strThumbnailFile;
    // The page opened when the user clicks the entry.
    std::string m_strGalleryURL;
    std::string m_strThumbnailURL;
    // Cleared when the id is in the hidden list, or when the user hides the entry.
    bool m_bShow = true;
};
