/*
 * Runs a fetch job away from the collection. The credits file is read once, each copied source is
 * fetched in turn with a context built from the job's fields, and the credits are saved after a
 * fetch that added or deleted pictures. Each result's source copy is stamped with its last fetch
 * and result. StoreFetchResults later copies just those three fields into a sources file read
 * again from disk.
 */
#include "sourcefetchjob.h"

#include "creditlist.h"
#include "screenlayout.h"
#include "sourcelist.h"
#include "sourceprofile.h"

std::vector<SourceFetchResult> RunSourceFetchJob(const SourceFetchJob& job, const JobProgress& progress) {
    std::vector<SourceFetchResult> results;
    CreditList credits;
    // One credit list serves every source in the job, so a later source also sees the credits that
    // an earlier one appended.
    const bool creditsRead = credits.Load(job.creditsPath);
    for (const OnlineSource& source : job.sources) {
        SourceFetchResult result{source, {}};
        // With unreadable credits no source is fetched and nothing is saved, so the unreadable
        // file is never overwritten; each source still gets a failure and a stamped result.
        if (!creditsRead) {
            result.outcome.failure =
                QString("the credits file %1 cannot be read").arg(QString::fromStdString(job.creditsPath));
        } else {
            FetchContext context;
            context.folder = SourcePicturesFolder(source.Name);
            context.recordedFiles = job.recordedFiles;
            context.width = job.width;
            context.height = job.height;
            context.limits = job.limits;
            context.cancel = job.cancel;
            // Wraps the job's progress so that it also receives the source's name; an empty job
            // progress is never called.
            result.outcome = FetchSource(source, context, credits, [&](int picture, int pictures) {
                if (progress)
                    progress(source.Name, picture, pictures);
            });
            // Credits are written only when something changed; a failed write overwrites any
            // failure text the fetch itself gave.
            if ((!result.outcome.added.empty() || !result.outcome.deleted.empty()) &&
                !credits.Save(job.creditsPath))
                result.outcome.failure = QString("the credits file %1 cannot be written")
                                             .arg(QString::fromStdString(job.creditsPath));
        }
        // Stamped after the save so that the summary includes a failed write.
        RecordFetch(result.source, result.outcome);
        results.push_back(std::move(result));
    }
    return results;
}

// The 1920 x 1080 start is kept when there are no monitors. The area is multiplied as long long so
// that it cannot overflow int. The strict comparison keeps the first of two equal monitors.
void LargestMonitor(const ScreenLayout& layout, int& width, int& height) {
    width = 1920;
    height = 1080;
    long long largest = 0;
    for (const Monitor& monitor : layout.monitors) {
        const long long area = static_cast<long long>(monitor.rect.width) * monitor.rect.height;
        if (area > largest) {
            largest = area;
            width = monitor.rect.width;
            height = monitor.rect.height;
        }
    }
}

// A source removed from the file meanwhile is skipped, and only the fetch fields are copied, so
// other edits made meanwhile stay.
bool StoreFetchResults(const std::string& sourcesPath, const std::vector<SourceFetchResult>& results) {
    SourceList list;
    if (!list.Load(sourcesPath))
        return false;
    for (const SourceFetchResult& result : results) {
        if (OnlineSource* source = list.Find(result.source.Name)) {
            source->LastFetch = result.source.LastFetch;
            source->LastResult = result.source.LastResult;
            source->LastFailed = result.source.LastFailed;
        }
    }
    return list.Save(sourcesPath);
}
