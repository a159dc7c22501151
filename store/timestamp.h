#pragma once

#include <ctime>
#include <optional>
#include <string>

// Stored moments are local time as "%d%02d%02d%02d%02d": year, month, day, hour and minute,
// twelve digits for the years 1000 to 9999 ("200101010000" is 1 January 2001, 00:00).

// The stamp of a moment, or nothing when the moment has no local calendar time.
std::optional<std::string> FormatTimeStamp(std::time_t moment);

// The moment a stamp names, read as stored: a text of at most 11 characters, or one whose fields do
// not form a representable local time from 1970 on, gives now. Each field is read from its leading
// digits (none give 0); out-of-range fields are normalised by the C library, which also decides
// whether daylight-saving time applies.
std::time_t ParseTimeStamp(const std::string& stamp, std::time_t now);

// As ParseTimeStamp, but a moment after now gives now: the time of a check that cannot lie in the future.
std::time_t ParseCheckTimeStamp(const std::string& stamp, std::time_t now);

// Today (the local day of now) at the given minutes after midnight, local time.
std::time_t TodayAt(std::time_t now, int minutes);
