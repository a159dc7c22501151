/*
 * Runs one fetch of an online source: asks the provider or feed for the pictures it offers,
 * downloads the new ones into the source's folder with a credit for each, then trims the folder to
 * the source's keep limit. FetchSource takes these steps in order with one SourceDownload, so its
 * limits and the cancel flag cover every request; ApplyKeepLimit can also be called on its own.
 * The credits remember what was fetched: an address or a hash already in them is not stored again.
 */
#include "sourcefetch.h"

#include "atomicfile.h"
#include "feedparser.h"
#include "folderpaths.h"
#include "picturecheck.h"
#include "providers.h"

#include <QDateTime>
#include <QFile>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A source that keeps every picture still brings at most this many in one fetch.
constexpr int kMaxPicturesPerFetch = 30;

QString NowText() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
}

// Only a direct child counts, compared as written: a subfolder, or the same folder spelled another
// way, is outside.
bool IsInFolder(const std::string& path, const std::string& folder) {
    return fs::path(path).parent_path() == fs::path(folder);
}

FoundPictures AskSource(const OnlineSource& source, const FetchContext& context, SourceDownload& download,
                        const ProviderRow*& provider, ProviderContext& providerContext) {
    FoundPictures found;
    provider = FindProvider(source.Kind);
    QUrl address;
    if (provider) {
        providerContext.base = ProviderBase(*provider);
        providerContext.address = QString::fromStdString(source.Address);
        providerContext.width = context.width;
        providerContext.height = context.height;
        providerContext.today = context.today;
        address = provider->request(providerContext);
    } else {
        // A feed's address is the source's own address, trimmed of spaces.
        address = QUrl(QString::fromStdString(source.Address).trimmed());
    }
    QByteArray answer;
    QString reason;
    if (!download.GetAnswer(address, answer, reason)) {
        found.error = reason;
        return found;
    }
    found = provider ? provider->parse(answer, providerContext) : ParseFeed(answer, address);
    if (!found.error.isEmpty())
        found.error =
            QString("%1: %2").arg(address.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery), found.error);
    return found;
}

} // namespace

QString FetchOutcome::Summary() const {
    if (!failure.isEmpty())
        return failure;
    // For example, two added and three refused give "2 new pictures; refused 3: " followed by the
    // first refusal's reason.
    QString text = added.empty()       ? QString("nothing new")
                   : added.size() == 1 ? QString("1 new picture")
                                       : QString("%1 new pictures").arg(added.size());
    if (!refusals.empty())
        text += QString("; refused %1: %2").arg(refusals.size()).arg(refusals.front());
    return text;
}

FetchOutcome FetchSource(const OnlineSource& source, const FetchContext& context, CreditList& credits,
                         const FetchProgress& progress) {
    FetchOutcome outcome;
    SourceDownload download(context.limits, context.cancel);
    const ProviderRow* provider = nullptr;
    ProviderContext providerContext;
    FoundPictures found = AskSource(source, context, download, provider, providerContext);
    if (!found.error.isEmpty()) {
        outcome.failure = found.error;
        return outcome;
    }
    // Only the newest the source keeps are looked at: an older one would be deleted as soon as it came.
    // The new ones among them are downloaded oldest first, so that the credits stay in the order of time.
    const size_t limit = source.Keep > 0 ? size_t(source.Keep) : size_t(kMaxPicturesPerFetch);
    if (found.pictures.size() > limit)
        found.pictures.resize(limit);
    std::vector<FoundPicture> fresh;
    for (const FoundPicture& picture : found.pictures) {
        // An address is skipped when a credit already has it or when it came earlier in the same
        // answer.
        if (!credits.HasAddress(picture.address.toStdString()) &&
            std::none_of(fresh.begin(), fresh.end(),
                         [&](const FoundPicture& other) { return other.address == picture.address; }))
            fresh.push_back(picture);
    }
    // Offers come newest first; reversed, the oldest is downloaded and credited first.
    std::reverse(fresh.begin(), fresh.end());
    // With nothing new no folder is made, and the keep limit is not applied on this path.
    if (fresh.empty())
        return outcome;
    if (!CreateFolder(context.folder)) {
        outcome.failure = QString("cannot create the folder %1").arg(QString::fromStdString(context.folder));
        return outcome;
    }
    int number = 0;
    for (FoundPicture& picture : fresh) {
        if (context.cancel && context.cancel->load()) {
            outcome.failure = "the fetch was stopped";
            break;
        }
        if (progress)
            progress(++number, int(fresh.size()));
        // The detail answer is optional: when its address cannot be built or the request fails,
        // the picture is stored without what it would add.
        if (provider && provider->detailRequest) {
            QByteArray detail;
            QString unused;
            if (const QUrl url = provider->detailRequest(providerContext, picture);
                url.isValid() && download.GetAnswer(url, detail, unused))
                provider->parseDetail(detail, picture);
        }
        // The download goes to a temporary file and is renamed to its final name only after every
        // check passes.
        const std::string part = TemporaryPathBeside(context.folder + "/.download");
        QByteArray hash;
        QString reason;
        const bool got = download.GetFile(QUrl(picture.address), QString::fromStdString(part), hash, reason);
        std::string extension;
        std::string refusal;
        // The same bytes under another address: the copy is dropped with neither a refusal nor a
        // credit.
        if (got && credits.HasHash(hash.toStdString())) {
            QFile::remove(QString::fromStdString(part));
            continue;
        }
        // A failed download already set its reason; a downloaded file that is not a usable picture
        // gets the check's reason after its address.
        if (got && !CheckDownloadedPicture(part, extension, refusal))
            reason = QString("%1: %2").arg(picture.address, QString::fromStdString(refusal));
        if (!reason.isEmpty()) {
            QFile::remove(QString::fromStdString(part));
            outcome.refusals.push_back(reason);
            continue;
        }
        // The name is the day as yyyyMMdd, a dash, the first 16 hex digits of the hash and the
        // extension the check chose from the file's first bytes.
        const std::string name =
            context.today.toString("yyyyMMdd").toStdString() + '-' + hash.left(16).toStdString() + extension;
        const std::string path = context.folder + '/' + name;
        // rename replaces a file that already has that name.
        if (::rename(part.c_str(), path.c_str()) != 0) {
            QFile::remove(QString::fromStdString(part));
            outcome.refusals.push_back(QString("cannot store %1").arg(QString::fromStdString(path)));
            continue;
        }
        PictureCredit credit;
        credit.Path = path;
        credit.Source = source.Name;
        credit.Title = picture.title.toStdString();
        credit.Author = picture.author.toStdString();
        credit.Licence = picture.licence.toStdString();
        credit.Page = picture.page.toStdString();
        credit.Address = picture.address.toStdString();
        credit.Hash = hash.toStdString();
        credit.Fetched = NowText().toStdString();
        credits.Credits().push_back(std::move(credit));
        outcome.added.push_back(path);
    }
    // Runs after the new credits are added, also when the loop was stopped, so new downloads count
    // toward the limit and the oldest files go first.
    outcome.deleted = ApplyKeepLimit(source, context, credits);
    return outcome;
}

std::vector<std::string> ApplyKeepLimit(const OnlineSource& source, const FetchContext& context,
                                        CreditList& credits) {
    // Filled in the credits' order, which oldest-first downloading keeps in time order, so the
    // front holds the oldest files.
    std::vector<PictureCredit*> own;
    for (PictureCredit& credit : credits.Credits()) {
        if (credit.Source != source.Name || credit.Path.empty())
            continue;
        // symlink_status does not follow links, so a symlink counts as moved away too; error keeps
        // a failed look from throwing.
        std::error_code error;
        // A picture the user moved away is no longer the source's to delete.
        if (!IsInFolder(credit.Path, context.folder) ||
            !fs::is_regular_file(fs::symlink_status(credit.Path, error))) {
            credit.Path.clear();
            continue;
        }
        // Files listed in recordedFiles are never counted or deleted by the keep limit.
        if (!context.recordedFiles.contains(credit.Path))
            own.push_back(&credit);
    }
    std::vector<std::string> deleted;
    // A Keep of 0 or below keeps everything.
    if (source.Keep <= 0 || own.size() <= size_t(source.Keep))
        return deleted;
    // Example: Keep 30 with 33 own files deletes the three oldest.
    const size_t excess = own.size() - size_t(source.Keep);
    for (size_t i = 0; i < excess; ++i) {
        // A file already gone counts as deleted; any other failure keeps its path recorded, so a
        // later fetch tries again.
        if (::unlink(own[i]->Path.c_str()) == 0 || errno == ENOENT) {
            deleted.push_back(own[i]->Path);
            own[i]->Path.clear();
        }
    }
    return deleted;
}
