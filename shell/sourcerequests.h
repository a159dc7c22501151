#pragma once

#include "instanceprotocol.h"
#include "sourcefetchjob.h"

#include <optional>
#include <string>
#include <vector>

class COVDatabase;

// One "orviascape source ..." command, as read from its words.
struct SourceRequest {
    enum class Action { Add, List, Fetch, Remove };
    Action action = Action::List;
    OnlineSource source; // add: the new source
    std::string name;    // fetch (empty: every source) and remove
    bool deletePictures = false;
};

// The help of the source command.
extern const char kSourceHelp[];

// Reads the words after "source". The help, or the reason the words are wrong, comes back as the
// reply to give; nothing when request holds a command to carry out.
std::optional<InstanceReply> ReadSourceRequest(const std::vector<std::string>& args, SourceRequest& request);

// Carries out add, list or remove on the database's current profile: the sources file, the
// category and folder record of a source, and its pictures when asked.
InstanceReply CarryOutSourceEdit(COVDatabase& database, const SourceRequest& request);

// Prepares the fetch of the named source (or of every source): their categories and folder records
// are made sure of, and the job holds copies of what the fetch needs. A reply when there is nothing
// to fetch with (no such source, files that cannot be read or saved).
std::optional<InstanceReply> PrepareSourceFetch(COVDatabase& database, const std::string& name,
                                                SourceFetchJob& job);

// Stores the fetch's results in the sources file and answers as the command line does: every new
// picture's path on standard output, each failure with its reason on standard error.
InstanceReply FinishSourceFetch(const COVDatabase& database, const std::vector<SourceFetchResult>& results);
