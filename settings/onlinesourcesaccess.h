#pragma once

#include "onlinesource.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

// What the "Online Sources" page reads and changes, given by the running program.
class OnlineSourcesAccess {
public:
    virtual ~OnlineSourcesAccess() = default;
    // The current profile's sources, as stored.
    virtual std::vector<OnlineSource> StoredSources() const = 0;
    // Makes the stored sources those given: new ones are added, the others take the given address,
    // category, keep and interval, and the missing ones are removed, with their pictures when named
    // in deletePictures. False when something could not be saved.
    virtual bool ApplySources(const std::vector<OnlineSource>& sources,
                              const std::set<std::string>& deletePictures) = 0;
    // Fetches the stored source now; done is called on this thread when the fetch has ended.
    virtual void FetchSourceNow(const std::string& name, std::function<void()> done) = 0;
};
