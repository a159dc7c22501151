/*
 * Parameterized GoogleTest suites that pin down when the new-wallpaper check and the version check
 * fall due. Each case writes its settings into an in-memory backend, freezes a clock at a June
 * 2026 moment and fixes the time zone to UTC. It then compares the scheduler's answer with the
 * expected flag. Stored stamps are twelve-digit year, month, day, hour, minute strings.
 */
#include "checkschedule.h"

#include "localmoment.h"
#include "manualclock.h"
#include "memorysettingsbackend.h"
#include "scopedtimezone.h"
#include "settingstable.h"

#include <gtest/gtest.h>

namespace {

// A moment of June 2026, local time.
std::time_t Day(int day, int hour, int minute) {
    // The result depends on the active time zone, so tests set the zone before calling this.
    return LocalMoment(2026, 6, day, hour, minute);
}

struct CheckCase {
    const char* what;
    int32_t enabled;
    const char* lastCheck; // stored stamp; nullptr: nothing stored
    // Minutes after midnight at which the daily check opens; the cases treat 360 as 06:00.
    int32_t checkMinutes;
    int nowDay, nowHour, nowMinute;
    bool due;
};

// Lets GoogleTest label each parameter by its description instead of dumping raw bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.what;
}

class NewWallpaperCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(NewWallpaperCheck, IsDueOnlyOnceADayFromItsTime) {
    // Pinning the zone keeps Day() and the stored stamps on the same clock, whatever the machine's
    // zone is.
    const ScopedTimeZone zone("UTC0");
    const CheckCase& c = GetParam();
    MemorySettingsBackend settings;
    Write(settings, kNotifyNuvora, c.enabled);
    Write(settings, kNuvoraEveryDayMinutes, c.checkMinutes);
    // A null stamp leaves the key unwritten, so the scheduler reads its default.
    if (c.lastCheck)
        Write(settings, kLastNewWallpaperCheckTime, c.lastCheck);
    const ManualClock clock(Day(c.nowDay, c.nowHour, c.nowMinute));
    EXPECT_EQ(IsNewWallpaperCheckDue(settings, clock), c.due) << c.what;
}

// For example, with the last check at 2 June 07:00, at 3 June 06:00 the check is due, but at 05:59
// it is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewWallpaperCheck,
    testing::Values(
        CheckCase{"yesterday's check, 06:00 reached", 1, "202606020700", 360, 3, 6, 0, true},
        CheckCase{"yesterday's check, before 06:00", 1, "202606020700", 360, 3, 5, 59, false},
        CheckCase{"started at 09:00 after yesterday's check", 1, "202606020700", 360, 3, 9, 0, true},
        CheckCase{"already checked today", 1, "202606030001", 360, 3, 23, 0, false},
        CheckCase{"switched off", 0, "202606020700", 360, 3, 9, 0, false},
        CheckCase{"never checked (default stamp of 2001)", 1, nullptr, 360, 3, 6, 0, true},
        CheckCase{"a stamp in the future reads as now, so today", 1, "203001010000", 0, 3, 12, 0, false}));

struct VersionCase {
    const char* what;
    int32_t enabled;
    // Interval between checks; the cases expect 10 to behave as 15.
    int32_t days;
    const char* lastCheck;
    int nowDay, nowHour;
    bool due;
};

void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.what;
}

class VersionCheck : public testing::TestWithParam<VersionCase> {};

// For example, from 1 June 03:00 with 7 days, the check is due on 8 June at 03:00 but not on 9
// June at 02:00.
TEST_P(VersionCheck, IsDueAfterTheSetDaysFromItsTime) {
    const ScopedTimeZone zone("UTC0");
    const VersionCase& c = GetParam();
    MemorySettingsBackend settings;
    Write(settings, kCheckAuto, c.enabled);
    Write(settings, kNumXDays, c.days);
    Write(settings, kLastNewVersionCheckTime, c.lastCheck);
    const ManualClock clock(Day(c.nowDay, c.nowHour, 0));
    EXPECT_EQ(IsVersionCheckDue(settings, clock), c.due) << c.what;
}

// Check time 3:00 (the default). The last check was 1 June at 03:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionCheck,
    testing::Values(VersionCase{"7 days passed, 03:00", 1, 7, "202606010300", 8, 3, true},
                    VersionCase{"6 days passed", 1, 7, "202606010300", 7, 23, false},
                    VersionCase{"8 days passed, before 03:00", 1, 7, "202606010300", 9, 2, false},
                    VersionCase{"10 counts as 15: 14 days", 1, 10, "202606010300", 15, 4, false},
                    VersionCase{"10 counts as 15: 15 days", 1, 10, "202606010300", 16, 4, true},
                    VersionCase{"switched off", 0, 7, "202606010300", 20, 4, false}));

} // namespace
