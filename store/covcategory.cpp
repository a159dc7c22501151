/*
 * Converts category period bounds between local midnights of the year 2000 and "MM/DD" text;
 * parsing checks the fields and then builds the stamp with MakePeriodDay.
 */
#include "covcategory.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

int64_t MakePeriodDay(int month, int day) {
    std::tm tm{};
    tm.tm_year = 2000 - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    // Lets mktime decide daylight saving itself, so the stamp stays at local midnight.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

std::string FormatPeriodDay(int64_t stamp) {
    const std::time_t time = static_cast<std::time_t>(stamp);
    std::tm tm{};
    if (!localtime_r(&time, &tm))
        return "00/00";
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d", tm.tm_mon + 1, tm.tm_mday);
    return text;
}

std::optional<int64_t> ParsePeriodDay(std::string_view text) {
    if (text.size() != 5)
        return std::nullopt;
    // Each two-character field reads as the C library's atoi would.
    const int month = std::atoi(std::string(text.substr(0, 2)).c_str());
    const int day = std::atoi(std::string(text.substr(3, 2)).c_str());
    // A field atoi reads as 0 fails here; "02/31" passes and mktime makes it 2 March, as February
    // 2000 has 29 days.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return std::nullopt;
    return MakePeriodDay(month, day);
}
