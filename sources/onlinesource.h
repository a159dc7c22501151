#pragma once

#include <optional>
#include <string>
#include <string_view>

// The kinds of online source: any feed the user names, or one of the built-in providers.
enum class SourceKind { Feed, Bing, Commons, Apod, Wallhaven };

// One online source of the current profile, as stored in its data file.
struct OnlineSource {
    std::string Name;
    SourceKind Kind = SourceKind::Feed;
    // The feed's address for a feed, the search for Wallhaven, an API key for APOD (empty: the
    // public demo key), nothing for the others.
    std::string Address;
    std::string Category;
    // How many of its newest pictures the source keeps; 0 keeps all.
    int Keep = 30;
    // Days between automatic fetches.
    int IntervalDays = 1;
    // When the last fetch ended (UTC, "YYYY-MM-DDTHH:MM:SSZ"), empty before the first.
    std::string LastFetch;
    // What the last fetch brought, or why it failed.
    std::string LastResult;
    bool LastFailed = false;
};

// The word of a kind as the command line and the data file write it ("feed", "bing" ...).
std::string_view SourceKindWord(SourceKind kind);
std::optional<SourceKind> SourceKindFromWord(std::string_view word);
// The name a source of that kind gets when the user gives none: the provider's name, or the host
// of a feed's address.
std::string DefaultSourceName(SourceKind kind, const std::string& address);
// True for a name that can stand as one folder under the pictures folder: not empty, not "." or
// "..", no "/" and no control characters.
bool IsValidSourceName(const std::string& name);
