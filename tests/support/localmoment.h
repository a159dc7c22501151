#pragma once

#include <ctime>

// The moment of a local date and time, in the process's time zone (a test sets it with
// ScopedTimeZone); month 1 to 12.
inline std::time_t LocalMoment(int year, int month, int day, int hour, int minute, int second = 0) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return std::mktime(&local);
}
