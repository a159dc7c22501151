/*
 * Builds the request address and reads the JSON answer of each built-in picture provider, turning
 * it into found pictures or an error text. Each provider is a row holding its kind, an environment
 * variable that may replace its base address, that default base, and its request and parse
 * functions; Wallhaven's row also has a detail request made for each new picture. FindProvider
 * picks a row by kind, ProviderBase resolves its base, and the request function extends that base
 * with Under. Parsers skip entries they cannot use and fail only when the JSON cannot be read or
 * its list of entries is missing or empty.
 */
#include "providers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrlQuery>

namespace {

// On a parse failure the document is left null and found.error is set; callers test found.error,
// not the document, before reading it.
QJsonDocument ReadJson(const QByteArray& answer, FoundPictures& found) {
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(answer, &error);
    if (error.error != QJsonParseError::NoError)
        found.error = QString("the answer is not JSON: %1").arg(error.errorString());
    return document;
}

// The address of path under the base address, which may itself have a path.
QUrl Under(const QUrl& base, const QString& path) {
    QUrl url = base;
    QString basePath = base.path();
    if (!basePath.endsWith('/'))
        basePath += '/';
    url.setPath(basePath + path);
    return url;
}

QString Text(const QJsonObject& object, const char* key) {
    // A missing or non-string key gives an empty text; runs of whitespace collapse to one space
    // and the ends are trimmed.
    return object.value(key).toString().simplified();
}

// A text of the provider's that may hold HTML (a link around an author's name) as a person reads it.
QString PlainText(const QString& html) {
    // Static, so the pattern is compiled once; anything between angle brackets goes, then five
    // common entities become characters again.
    static const QRegularExpression tags("<[^>]*>");
    QString text = html;
    text.remove(tags);
    text.replace("&amp;", "&")
        .replace("&lt;", "<")
        .replace("&gt;", ">")
        .replace("&quot;", "\"")
        .replace("&#039;", "'");
    return text.simplified();
}

FoundPictures MissingField(const char* what) {
    FoundPictures found;
    found.error = QString("the answer has no %1; the provider may have changed it").arg(what);
    return found;
}

// --- Bing: the home page's picture archive of the last eight days.

QUrl BingRequest(const ProviderContext& context) {
    QUrl url = Under(context.base, "HPImageArchive.aspx");
    url.setQuery("format=js&idx=0&n=8&mkt=en-US");
    return url;
}

FoundPictures BingParse(const QByteArray& answer, const ProviderContext& context) {
    FoundPictures found;
    const QJsonDocument document = ReadJson(answer, found);
    if (!found.error.isEmpty())
        return found;
    // An answer without an images array is treated as a changed format, not as a day with no
    // pictures.
    if (!document.object().value("images").isArray())
        return MissingField("\"images\"");
    for (const QJsonValue value : document.object().value("images").toArray()) {
        const QJsonObject image = value.toObject();
        const QString urlBase = Text(image, "urlbase");
        // An entry without urlbase has nothing to download and is left out.
        if (urlBase.isEmpty())
            continue;
        // urlbase is resolved against the base, so an overridden base address also serves the
        // pictures.
        FoundPicture picture;
        // The archive names its largest size "UHD".
        picture.address = context.base.resolved(QUrl(urlBase + "_UHD.jpg")).toString();
        picture.title = Text(image, "title");
        picture.author = Text(image, "copyright");
        picture.page = Text(image, "copyrightlink");
        found.pictures.push_back(std::move(picture));
    }
    return found;
}

// --- Wikimedia Commons: the picture of the day, through the MediaWiki API.

QUrl CommonsRequest(const ProviderContext& context) {
    QUrl url = Under(context.base, "w/api.php");
    QUrlQuery query;
    query.addQueryItem("action", "query");
    query.addQueryItem("format", "json");
    query.addQueryItem("formatversion", "2");
    query.addQueryItem("generator", "images");
    // The generator lists every file used on that day's picture-of-the-day template page, so one
    // answer can hold several pictures; formatversion 2 makes pages an array.
    query.addQueryItem("titles", "Template:Potd/" + context.today.toString(Qt::ISODate));
    query.addQueryItem("prop", "imageinfo");
    query.addQueryItem("iiprop", "url|extmetadata|mime");
    // The larger side of the largest monitor is asked for so that the API adds a thumburl scaled
    // to it.
    query.addQueryItem("iiurlwidth", QString::number(std::max(context.width, context.height)));
    url.setQuery(query);
    return url;
}

FoundPictures CommonsParse(const QByteArray& answer, const ProviderContext&) {
    FoundPictures found;
    const QJsonDocument document = ReadJson(answer, found);
    if (!found.error.isEmpty())
        return found;
    const QJsonValue pages = document.object().value("query").toObject().value("pages");
    if (!pages.isArray())
        return MissingField("\"query.pages\"");
    for (const QJsonValue value : pages.toArray()) {
        const QJsonObject page = value.toObject();
        // Only the first imageinfo entry is read; a page without one yields an empty object and so
        // no address.
        const QJsonObject info = page.value("imageinfo").toArray().at(0).toObject();
        // A missing mime defaults to image/ and is kept; any other type is skipped.
        if (!info.value("mime").toString("image/").startsWith("image/"))
            continue;
        FoundPicture picture;
        // A copy scaled to the largest monitor when the original is larger, else the original.
        picture.address = Text(info, "thumburl").isEmpty() ? Text(info, "url") : Text(info, "thumburl");
        if (picture.address.isEmpty())
            continue;
        const QJsonObject metadata = info.value("extmetadata").toObject();
        auto field = [&](const char* name) {
            return PlainText(metadata.value(name).toObject().value("value").toString());
        };
        picture.title = field("ObjectName");
        // Without an ObjectName the page's title is used, with its File: prefix removed.
        if (picture.title.isEmpty())
            picture.title = Text(page, "title").remove(QRegularExpression("^File:"));
        picture.author = field("Artist");
        picture.licence = field("LicenseShortName");
        picture.page = Text(info, "descriptionurl");
        found.pictures.push_back(std::move(picture));
    }
    return found;
}

// --- NASA's Astronomy Picture of the Day: the last eight days.

QUrl ApodRequest(const ProviderContext& context) {
    QUrl url = Under(context.base, "planetary/apod");
    QUrlQuery query;
    // An empty source address falls back to the public demo key.
    query.addQueryItem("api_key", context.address.isEmpty() ? "DEMO_KEY" : context.address);
    // Starting seven days back asks for every day from then through today, eight entries when each
    // day has one.
    query.addQueryItem("start_date", context.today.addDays(-7).toString(Qt::ISODate));
    query.addQueryItem("thumbs", "false");
    url.setQuery(query);
    return url;
}

FoundPictures ApodParse(const QByteArray& answer, const ProviderContext&) {
    FoundPictures found;
    const QJsonDocument document = ReadJson(answer, found);
    if (!found.error.isEmpty())
        return found;
    // An array answer is used as it is; a single object is wrapped into the array; anything else
    // leaves it empty.
    QJsonArray days = document.array();
    if (document.isObject())
        days.append(document.object());
    if (days.isEmpty())
        return MissingField("day");
    // The answer runs from the oldest day; the newest comes first here.
    for (qsizetype i = days.size() - 1; i >= 0; --i) {
        const QJsonObject day = days.at(i).toObject();
        // Days whose media is not an image are skipped.
        if (Text(day, "media_type") != "image")
            continue;
        FoundPicture picture;
        picture.address = Text(day, "hdurl").isEmpty() ? Text(day, "url") : Text(day, "hdurl");
        if (picture.address.isEmpty())
            continue;
        picture.title = Text(day, "title");
        picture.author = Text(day, "copyright");
        picture.licence = picture.author.isEmpty() ? QString("Public domain") : QString();
        const QDate date = QDate::fromString(Text(day, "date"), Qt::ISODate);
        if (date.isValid())
            picture.page = "https://apod.nasa.gov/apod/ap" + date.toString("yyMMdd") + ".html";
        found.pictures.push_back(std::move(picture));
    }
    return found;
}

// --- Wallhaven: a search, safe for work only, at least the largest monitor's size.

QUrl WallhavenRequest(const ProviderContext& context) {
    QUrl url = Under(context.base, "api/v1/search");
    // A search address copied from the site keeps its own words and filters.
    const QUrl copied(context.address.trimmed());
    QUrlQuery query;
    // A pasted search address (valid, with a host and a query) gives its own query items; anything
    // else is taken as the search words.
    if (copied.isValid() && !copied.host().isEmpty() && copied.hasQuery())
        query = QUrlQuery(copied);
    else
        query.addQueryItem("q", context.address.trimmed());
    // Whatever purity, size or key the copied address carried is removed, so the forced filter and
    // minimum size below always apply and no key is sent.
    for (const char* forced : {"purity", "atleast", "apikey"})
        query.removeAllQueryItems(forced);
    query.addQueryItem("purity", "100");
    query.addQueryItem("atleast", QString("%1x%2").arg(context.width).arg(context.height));
    // The user's own sorting stays; otherwise the newest uploads come first, the order
    // FoundPictures expects.
    if (!query.hasQueryItem("sorting"))
        query.addQueryItem("sorting", "date_added");
    url.setQuery(query);
    return url;
}

FoundPictures WallhavenParse(const QByteArray& answer, const ProviderContext&) {
    FoundPictures found;
    const QJsonDocument document = ReadJson(answer, found);
    if (!found.error.isEmpty())
        return found;
    if (!document.object().value("data").isArray())
        return MissingField("\"data\"");
    for (const QJsonValue value : document.object().value("data").toArray()) {
        const QJsonObject item = value.toObject();
        // The search is safe for work only; an answer that says otherwise is not trusted with it.
        if (Text(item, "purity") != "sfw")
            continue;
        FoundPicture picture;
        picture.address = Text(item, "path");
        if (picture.address.isEmpty())
            continue;
        picture.id = Text(item, "id");
        picture.page = Text(item, "url");
        // The title is the last segment of the picture's page address, or the id when there is no
        // page.
        picture.title = picture.page.isEmpty() ? picture.id : QUrl(picture.page).fileName();
        found.pictures.push_back(std::move(picture));
    }
    return found;
}

QUrl WallhavenDetailRequest(const ProviderContext& context, const FoundPicture& picture) {
    // An empty QUrl is invalid, which makes FetchSource skip the detail request; an id with a
    // slash would reach another API path.
    if (picture.id.isEmpty() || picture.id.contains('/'))
        return {};
    return Under(context.base, "api/v1/w/" + picture.id);
}

void WallhavenParseDetail(const QByteArray& answer, FoundPicture& picture) {
    // A broken or unexpected answer yields empty objects, so the author is left empty instead of
    // failing the picture.
    const QJsonObject data = QJsonDocument::fromJson(answer).object().value("data").toObject();
    picture.author = Text(data.value("uploader").toObject(), "username");
}

// Feeds have no row, so FindProvider returns nullptr for them; rows that leave out the last two
// members have null detail functions.
const ProviderRow kProviders[] = {
    {SourceKind::Bing, "ORVIASCAPE_SOURCE_URL_BING", "https://www.bing.com", BingRequest, BingParse},
    {SourceKind::Commons, "ORVIASCAPE_SOURCE_URL_COMMONS", "https://commons.wikimedia.org", CommonsRequest,
     CommonsParse},
    {SourceKind::Apod, "ORVIASCAPE_SOURCE_URL_APOD", "https://api.nasa.gov", ApodRequest, ApodParse},
    {SourceKind::Wallhaven, "ORVIASCAPE_SOURCE_URL_WALLHAVEN", "https://wallhaven.cc", WallhavenRequest,
     WallhavenParse, WallhavenDetailRequest, WallhavenParseDetail},
};

} // namespace

const ProviderRow* FindProvider(SourceKind kind) {
    for (const ProviderRow& row : kProviders) {
        if (row.kind == kind)
            return &row;
    }
    return nullptr;
}

QUrl ProviderBase(const ProviderRow& provider) {
    const QByteArray overridden = qgetenv(provider.baseVariable);
    // An empty variable counts as unset.
    return QUrl(QString::fromUtf8(overridden.isEmpty() ? QByteArray(provider.defaultBase) : overridden));
}
