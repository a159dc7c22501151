#pragma once

#include "creditlist.h"
#include "onlinesource.h"
#include "sourcedownload.h"

#include <QDate>
#include <QString>

#include <atomic>
#include <functional>
#include <set>
#include <string>
#include <vector>

// What one fetch of a source needs besides the source and the credits.
struct FetchContext {
    // The source's own folder, created when missing.
    std::string folder;
    // The files that records of the collection name one by one: the keep limit never deletes them.
    std::set<std::string> recordedFiles;
    // The largest monitor.
    int width = 1920;
    int height = 1080;
    DownloadLimits limits;
    QDate today = QDate::currentDate();
    // Set from another thread to stop the fetch at once, the download under way included.
    const std::atomic<bool>* cancel = nullptr;
};

// What a fetch did.
struct FetchOutcome {
    // The new pictures' paths, in the order they were downloaded, and the pictures the keep limit
    // deleted.
    std::vector<std::string> added;
    std::vector<std::string> deleted;
    // Why the fetch failed as a whole (no answer, an answer that cannot be read), and why single
    // pictures were refused; each in English.
    QString failure;
    std::vector<QString> refusals;

    bool Failed() const { return !failure.isEmpty() || !refusals.empty(); }
    // One line for the source's last result: what it brought, or why it failed.
    QString Summary() const;
};

// Called before each picture is downloaded: the picture's number (from 1) and how many there are.
using FetchProgress = std::function<void(int picture, int pictures)>;

// Asks the source for its pictures and downloads the new ones into context.folder, each checked and
// then renamed into place under a name made from the date and its content, its credit appended to
// credits. A picture is new when neither its address nor, once downloaded, its content is in credits.
// Then the source's keep limit deletes its oldest own pictures. Runs on the calling thread, which
// may be a worker's: it touches no collection, only the folder and credits. The caller saves credits.
FetchOutcome FetchSource(const OnlineSource& source, const FetchContext& context, CreditList& credits,
                         const FetchProgress& progress = {});

// Deletes the source's oldest own pictures beyond its keep limit, as a fetch does at its end; a
// picture that is no longer in its folder or that a record names by itself is left alone.
std::vector<std::string> ApplyKeepLimit(const OnlineSource& source, const FetchContext& context,
                                        CreditList& credits);
