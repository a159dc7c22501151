#pragma once

#include "onlinesource.h"

#include <string>
#include <vector>

// The online sources of a profile, kept in its folder as Sources.dat.
class SourceList {
public:
    // Reads the file; false (with the list empty) when it exists but cannot be read whole.
    bool Load(const std::string& path);
    bool Save(const std::string& path) const;

    // The source called name, compared exactly; nullptr when there is none.
    OnlineSource* Find(const std::string& name);
    const OnlineSource* Find(const std::string& name) const;
    // Appends source; false when one of that name exists.
    bool Add(const OnlineSource& source);
    bool Remove(const std::string& name);

    std::vector<OnlineSource>& Sources() { return m_sources; }
    const std::vector<OnlineSource>& Sources() const { return m_sources; }

private:
    std::vector<OnlineSource> m_sources;
};
