/*
 * Converts moments to and from twelve-digit local-time stamps and builds a moment on today's local
 * date. FormatTimeStamp splits a moment into local fields with localtime_r. ParseTimeStamp
 * rebuilds one with mktime and falls back to the caller's now on short text or failure.
 * ParseCheckTimeStamp also caps the result at now.
 */
#include "timestamp.h"

#include <cstdio>

namespace {

// The decimal number made by the leading digits of stamp[offset, offset + length); 0 without digits.
int LeadingNumber(const std::string& stamp, size_t offset, size_t length) {
    int number = 0;
    // The loop stops at the first non-digit, so a year field "20a1" reads as 20. Callers keep
    // offset + length inside the text.
    for (size_t i = offset; i < offset + length && stamp[i] >= '0' && stamp[i] <= '9'; ++i)
        number = number * 10 + (stamp[i] - '0');
    return number;
}

} // namespace

std::optional<std::string> FormatTimeStamp(std::time_t moment) {
    std::tm local{};
    if (!localtime_r(&moment, &local))
        return std::nullopt;
    char text[64];
    std::snprintf(text, sizeof text, "%d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min);
    return std::string(text);
}

std::time_t ParseTimeStamp(const std::string& stamp, std::time_t now) {
    // Twelve characters are the fewest that cover every field read below, the last of which ends
    // at index 11.
    if (stamp.size() <= 11)
        return now;
    std::tm local{};
    local.tm_year = LeadingNumber(stamp, 0, 4) - 1900;
    local.tm_mon = LeadingNumber(stamp, 4, 2) - 1;
    local.tm_mday = LeadingNumber(stamp, 6, 2);
    local.tm_hour = LeadingNumber(stamp, 8, 2);
    local.tm_min = LeadingNumber(stamp, 10, 2);
    local.tm_isdst = -1;
    // mktime leaves tm_wday alone when it fails; -1 alone is also a valid result.
    local.tm_wday = -1;
    const std::time_t moment = std::mktime(&local);
    // A negative moment rejects mktime's -1 failure and also any time before 1970.
    if (local.tm_wday == -1 || moment < 0)
        return now;
    return moment;
}

std::time_t ParseCheckTimeStamp(const std::string& stamp, std::time_t now) {
    const std::time_t moment = ParseTimeStamp(stamp, now);
    return moment > now ? now : moment;
}

std::time_t TodayAt(std::time_t now, int minutes) {
    std::tm local{};
    localtime_r(&now, &local);
    local.tm_hour = minutes / 60;
    // For 90 minutes this sets hour 1 and minute 30. Minutes of 1440 or more are normalised by
    // mktime into a later day.
    local.tm_min = minutes % 60;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return std::mktime(&local);
}
