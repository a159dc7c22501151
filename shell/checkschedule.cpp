/*
 * Decides whether the two daily checks are due, from the stored settings and the moment a Clock
 * reports, with calendar days taken in local time.
 */
#include "checkschedule.h"

#include "clock.h"
#include "settingshelpers.h"
#include "settingstable.h"
#include "timestamp.h"

#include <ctime>

namespace {

std::tm LocalTime(std::time_t moment) {
    std::tm local{};
    // localtime_r fills the caller's own struct, so no call shares the static buffer that
    // localtime uses.
    localtime_r(&moment, &local);
    return local;
}

bool SameDay(std::time_t a, std::time_t b) {
    const std::tm first = LocalTime(a);
    const std::tm second = LocalTime(b);
    // Compares year, month and day in local time: 23:59 and 00:01 of the next day count as
    // different days.
    return first.tm_year == second.tm_year && first.tm_mon == second.tm_mon &&
           first.tm_mday == second.tm_mday;
}

} // namespace

bool IsNewWallpaperCheckDue(SettingsBackend& settings, const Clock& clock) {
    if (Read(settings, kNotifyNuvora) == 0)
        return false;
    const std::time_t now = clock.now();
    if (SameDay(ReadLastNewWallpaperCheckTime(settings, clock), now))
        return false;
    // Once today's check time has passed, every later tick that day finds the check due until the
    // time of a check is recorded.
    return now >= TodayAt(now, Read(settings, kNuvoraEveryDayMinutes));
}

bool IsVersionCheckDue(SettingsBackend& settings, const Clock& clock) {
    if (Read(settings, kCheckAuto) == 0)
        return false;
    const std::time_t now = clock.now();
    // Whole days, truncated: 47 hours since the last check counts as 1 day, so a setting of 2 days
    // is not reached yet.
    const std::time_t days = (now - ReadLastNewVersionCheckTime(settings, clock)) / 86400;
    if (days < ReadVersionCheckDays(settings))
        return false;
    return now >= TodayAt(now, ReadVersionCheckTime(settings));
}
