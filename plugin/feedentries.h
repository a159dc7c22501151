#pragma once

#include "cnewwallpaperdef.h"

#include <QString>

#include <string_view>
#include <vector>

class CTBKXMLData;

// Reading the feed document and naming the files that come from it.
namespace FeedEntries {

// The "Wallpaper" children of the document's first top-level element, in document order.
std::vector<CNewWallpaperDef> Read(const CTBKXMLData& document);

// A decimal number as the C library reads one: leading white space skipped, an optional sign and
// the leading digits count, anything else gives 0; out of range saturates.
int ToWallpaperId(std::string_view text);

// The local file name of a thumbnail: a hash of its whole address in hexadecimal digits, so that
// nothing a feed writes can name a file of its choosing, and two addresses never share a file.
QString ThumbnailFileName(const std::string& thumbnailUrl);

// Whether a gallery address may be opened: http or https (without regard to case) with a host.
bool IsWebAddress(const std::string& address);

} // namespace FeedEntries
