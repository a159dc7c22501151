#pragma once

#include "foundpicture.h"

#include <QByteArray>
#include <QUrl>

// A feed holding more items than this is refused whole rather than read.
inline constexpr int kMaxFeedItems = 1000;

// The pictures of an RSS 2.0 feed (an enclosure of an image type), a Media RSS feed
// (media:content, also inside media:group, with media:title, media:credit, media:license or
// dcterms:license) or an Atom feed (a link rel="enclosure" of an image type), in feed order.
// Relative addresses are resolved against base. An answer that is no such feed gives an error.
FoundPictures ParseFeed(const QByteArray& answer, const QUrl& base);
