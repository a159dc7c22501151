#pragma once

#include "creditlist.h"
#include "onlinesource.h"
#include "sourcefetch.h"
#include "sourcelist.h"

#include <set>
#include <string>

class COVDatabase;

// The files of the online sources beside a profile's collection.
inline constexpr char kSourcesFile[] = "Sources.dat";
inline constexpr char kCreditsFile[] = "Credits.dat";

// The folder all sources download into, <Pictures>/Orviascape, and a source's own folder in it.
std::string SourcesPicturesFolder();
std::string SourcePicturesFolder(const std::string& sourceName);

// The sources and credits of the database's current profile, read and written together.
struct ProfileSources {
    SourceList sources;
    CreditList credits;
    std::string sourcesPath;
    std::string creditsPath;

    // Reads both files of the current profile; false when one exists but cannot be read whole.
    bool Load(const COVDatabase& database);
    bool SaveSources() const { return sources.Save(sourcesPath); }
    bool SaveCredits() const { return credits.Save(creditsPath); }
};

// Makes sure the source's category exists (created with the defaults when missing) and holds a folder
// record of the source's folder, saving what changed. False when a file could not be saved.
bool EnsureSourceRecords(COVDatabase& database, const OnlineSource& source);

// The files that records of the collection name one by one.
std::set<std::string> RecordedFiles(const COVDatabase& database);

// Notes the outcome in the source's last fetch and last result.
void RecordFetch(OnlineSource& source, const FetchOutcome& outcome);

// True when the source is due: never fetched, or its interval has passed since the last fetch.
bool IsFetchDue(const OnlineSource& source);

// Removes the source. With deletePictures, also the pictures it downloaded that are still in its
// folder and that no record names by itself, the folder record of its folder and the folder when
// it is empty. Saves what changed; false when a file could not be saved.
bool RemoveSource(COVDatabase& database, ProfileSources& profile, const std::string& name,
                  bool deletePictures);
