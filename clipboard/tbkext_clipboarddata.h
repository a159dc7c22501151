#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The format name of the device-independent bitmap block (a BITMAPINFOHEADER, colour masks, colour
// table and pixel rows) that the program makes from any image the clipboard or a drop offers.
inline constexpr char CF_DIB[] = "application/x-orviascape-dib";

// The format name of dragged wallpaper path records: the drag text of wallpaperpathlist.h.
inline constexpr char CF_WALLPAPERPATHLIST[] = "application/x-orviascape-wallpaperpathlist";

// One format of clipboard or drop data with its own copy of the bytes.
struct TBKEXT_CLIPBOARDDATA {
    QString format; // the MIME type, or CF_DIB
    QByteArray data;

    qsizetype size() const { return data.size(); }
};

// The formats of one clipboard or drop, in the order the source listed them.
using ClipboardDataList = std::vector<TBKEXT_CLIPBOARDDATA>;
