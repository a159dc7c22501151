/*
 * Turns a feed's bytes into the pictures its items offer, in one forward pass with
 * QXmlStreamReader. ParseFeed checks the root element and opens an ItemState at each item or
 * entry. It hands each known child to ReadPart through the kElements table. At the item's end,
 * FinishItem picks one picture from the image candidates gathered. Elements outside an item are
 * ignored, and any error clears the pictures, so a result holds pictures or an error but not both.
 */
#include "feedparser.h"

#include <QXmlStreamReader>

#include <optional>

namespace {

constexpr QStringView kMediaNs = u"http://search.yahoo.com/mrss/";
constexpr QStringView kAtomNs = u"http://www.w3.org/2005/Atom";
constexpr QStringView kDctermsNs = u"http://purl.org/dc/terms/";
constexpr QStringView kDcNs = u"http://purl.org/dc/elements/1.1/";

enum class Part { Item, Title, Link, Enclosure, Content, MediaTitle, Credit, Licence, Author, AuthorName };

// Which element means what, by namespace and local name. RSS 2.0 has no namespace.
struct ElementRow {
    QStringView ns;
    QStringView name;
    Part part;
};

// A row matches only on the exact namespace and local name, so a listed name in any other
// namespace is ignored. Several rows share a part: media:license, dcterms:license and atom:rights
// all fill the licence.
constexpr ElementRow kElements[] = {
    {u"", u"item", Part::Item},
    {kAtomNs, u"entry", Part::Item},
    {u"", u"title", Part::Title},
    {kAtomNs, u"title", Part::Title},
    {u"", u"link", Part::Link},
    {kAtomNs, u"link", Part::Link},
    {u"", u"enclosure", Part::Enclosure},
    {kMediaNs, u"content", Part::Content},
    {kMediaNs, u"title", Part::MediaTitle},
    {kMediaNs, u"credit", Part::Credit},
    {kMediaNs, u"license", Part::Licence},
    {kDctermsNs, u"license", Part::Licence},
    {kAtomNs, u"rights", Part::Licence},
    {u"", u"author", Part::Author},
    {kDcNs, u"creator", Part::Author},
    {kAtomNs, u"name", Part::AuthorName},
};

struct Candidate {
    QString address;
    // Width times height from the attributes; 0 when either is missing or not a number, since
    // toLongLong then gives 0.
    qint64 area = 0;
};

// What one item says, while it is read.
struct ItemState {
    FoundPicture picture;
    QString mediaTitle;
    QString title;
    std::vector<Candidate> candidates;
    // True only between the start and end of an Atom author, so an Atom name element counts as the
    // author only inside one.
    bool inAtomAuthor = false;
};

bool IsImageType(const QString& type, const QString& medium) {
    // A MIME type, when given, decides alone: "image/jpeg" passes and "video/mp4" fails, whatever
    // medium says. Without a type, an empty medium or "image" passes, so an enclosure naming
    // neither is taken as an image.
    if (!type.isEmpty())
        return type.startsWith("image/", Qt::CaseInsensitive);
    return medium.isEmpty() || medium.compare("image", Qt::CaseInsensitive) == 0;
}

const ElementRow* RowOf(const QXmlStreamReader& xml) {
    for (const ElementRow& row : kElements) {
        if (xml.namespaceUri() == row.ns && xml.name() == row.name)
            return &row;
    }
    return nullptr;
}

void AddCandidate(ItemState& item, const QXmlStreamAttributes& attributes, const QString& addressAttribute,
                  const QUrl& base) {
    const QString address = attributes.value(addressAttribute).toString().trimmed();
    if (address.isEmpty() ||
        !IsImageType(attributes.value("type").toString(), attributes.value("medium").toString()))
        return;
    // For example, width 1920 and height 1080 give 2073600, while a missing height gives 0.
    const qint64 area = attributes.value("width").toLongLong() * attributes.value("height").toLongLong();
    item.candidates.push_back({base.resolved(QUrl(address)).toString(), area});
}

// Reads one element whose row is known; the reader stands on its start.
void ReadPart(QXmlStreamReader& xml, const ElementRow& row, ItemState& item, const QUrl& base) {
    const QXmlStreamAttributes attributes = xml.attributes();
    switch (row.part) {
    case Part::Item:
        break;
    case Part::Title:
        // IncludeChildElements gathers the text of child elements too, and reading leaves the
        // reader on the element's end.
        item.title = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        break;
    case Part::Link:
        // An Atom link carries its address in href. With rel "enclosure" it is an image candidate,
        // with no rel or "alternate" it is the page, and any other rel is ignored. An RSS link
        // carries the page in its text.
        if (row.ns == kAtomNs) {
            const QString rel = attributes.value("rel").toString();
            if (rel == "enclosure")
                AddCandidate(item, attributes, "href", base);
            else if (rel.isEmpty() || rel == "alternate")
                item.picture.page =
                    base.resolved(QUrl(attributes.value("href").toString().trimmed())).toString();
        } else {
            item.picture.page = base.resolved(QUrl(xml.readElementText().trimmed())).toString();
        }
        break;
    case Part::Enclosure:
        AddCandidate(item, attributes, "url", base);
        break;
    case Part::Content:
        AddCandidate(item, attributes, "url", base);
        break;
    case Part::MediaTitle:
        item.mediaTitle = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        break;
    case Part::Credit:
        // The first author found wins. A later credit is left unread, so the reader goes on into
        // its contents.
        if (item.picture.author.isEmpty())
            item.picture.author = xml.readElementText().simplified();
        break;
    case Part::Licence: {
        // media:license names the licence in its text and may link it; the text is what a person reads.
        QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements).simplified();
        // The readable text is preferred and href is the fallback. The licence is set only while
        // still empty, so an earlier element with neither leaves room for a later one.
        if (text.isEmpty())
            text = attributes.value("href").toString().trimmed();
        if (item.picture.licence.isEmpty())
            item.picture.licence = text;
        break;
    }
    case Part::Author:
        // The text is read before the test, so the reader leaves the element whether or not the
        // author is taken.
        if (const QString text = xml.readElementText().simplified(); item.picture.author.isEmpty())
            item.picture.author = text;
        break;
    case Part::AuthorName:
        if (item.inAtomAuthor && item.picture.author.isEmpty())
            item.picture.author = xml.readElementText().simplified();
        break;
    }
}

// The item's picture: the largest image it offers (the first when none says its size).
bool FinishItem(ItemState& item, FoundPicture& picture) {
    if (item.candidates.empty())
        return false;
    // Starts from the first candidate and moves only on a strictly larger area, so ties and
    // unsized images keep the earliest. For example, areas 0, 500 and 500 pick the second.
    const Candidate* best = &item.candidates.front();
    for (const Candidate& candidate : item.candidates) {
        if (candidate.area > best->area)
            best = &candidate;
    }
    picture = item.picture;
    picture.address = best->address;
    // The media title, when present, takes precedence over the plain title.
    picture.title = item.mediaTitle.isEmpty() ? item.title : item.mediaTitle;
    return true;
}

} // namespace

FoundPictures ParseFeed(const QByteArray& answer, const QUrl& base) {
    FoundPictures found;
    QXmlStreamReader xml(answer);
    bool rootSeen = false;
    int items = 0;
    std::optional<ItemState> item;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (!rootSeen) {
                rootSeen = true;
                // The RSS root must have no namespace and the Atom root must be in the Atom
                // namespace, while an RDF root is accepted in any namespace.
                const bool feed = (xml.name() == u"rss" && xml.namespaceUri().isEmpty()) ||
                                  (xml.name() == u"feed" && xml.namespaceUri() == kAtomNs) ||
                                  xml.name() == u"RDF";
                if (!feed) {
                    found.error = "the answer is not a feed";
                    return found;
                }
                continue;
            }
            const ElementRow* row = RowOf(xml);
            if (row && row->part == Part::Item) {
                // The count includes items without pictures, so the 1001st item returns an error
                // and drops every picture already found.
                if (++items > kMaxFeedItems) {
                    found.pictures.clear();
                    found.error = QString("the feed holds more than %1 items").arg(kMaxFeedItems);
                    return found;
                }
                item.emplace();
            } else if (item && xml.namespaceUri() == kAtomNs && xml.name() == u"author") {
                item->inAtomAuthor = true;
            } else if (item && row) {
                ReadPart(xml, *row, *item, base);
            }
        } else if (token == QXmlStreamReader::EndElement && item) {
            const ElementRow* row = RowOf(xml);
            if (row && row->part == Part::Item) {
                FoundPicture picture;
                // An item without an image candidate ends with no picture and no error.
                if (FinishItem(*item, picture))
                    found.pictures.push_back(std::move(picture));
                item.reset();
            } else if (xml.namespaceUri() == kAtomNs && xml.name() == u"author") {
                item->inAtomAuthor = false;
            }
        }
    }
    // An error before any root means the answer is not a feed, while one after the root means a
    // malformed feed. A document with no element at all is also not a feed.
    if (xml.hasError() && !rootSeen)
        found.error = QString("the answer is not a feed: %1").arg(xml.errorString());
    else if (xml.hasError())
        found.error = QString("the feed is malformed: %1").arg(xml.errorString());
    else if (!rootSeen)
        found.error = "the answer is not a feed";
    if (!found.error.isEmpty())
        found.pictures.clear();
    return found;
}
