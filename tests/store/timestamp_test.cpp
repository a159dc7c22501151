/*
 * Tests the twelve-character local-time stamp YYYYMMDDhhmm: parsing with a fallback moment,
 * parsing that clamps to now, and formatting. Each case sets the time zone with ScopedTimeZone,
 * and a rule-based zone string covers daylight saving without a zone database. Out-of-range fields
 * are normalised rather than rejected, while short, empty or pre-1970 stamps give the fallback.
 */
#include "scopedtimezone.h"
#include "timestamp.h"

#include <gtest/gtest.h>

namespace {

// Central European time with its daylight-saving rule, written out so no zone database is needed.
const char* const kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// This is the fallback passed to the parsers; since it is not midnight, it is easy to tell apart
// from a parsed stamp.
const std::time_t kNow = 2000000000; // 2033-05-18 03:33:20 UTC

struct StampCase {
    const char* name;
    const char* zone;
    const char* stamp;
    std::time_t expected;
};

void PrintTo(const StampCase& c, std::ostream* out) {
    *out << '"' << c.stamp << "\" in " << c.zone;
}

class ParseTimeStampTest : public testing::TestWithParam<StampCase> {};

TEST_P(ParseTimeStampTest, ReadsTheStoredMoment) {
    ScopedTimeZone zone(GetParam().zone);
    EXPECT_EQ(ParseTimeStamp(GetParam().stamp, kNow), GetParam().expected) << GetParam().stamp;
}

// Characters past the twelfth are ignored; month 13 rolls into January of the next year; a month
// field with no digits reads as 0, giving December of the year before, and "1x" reads as 1.
// SummerTime: 12:30 local at UTC+2 is 10:30 UTC, which is 1721039400.
INSTANTIATE_TEST_SUITE_P(
    Stamps, ParseTimeStampTest,
    testing::Values(
        StampCase{"TwelveDigits", "UTC0", "200101010000", 978307200}, StampCase{"Empty", "UTC0", "", kNow},
        StampCase{"ElevenCharacters", "UTC0", "20010101000", kNow}, // 11 characters
        StampCase{"LongerThanTwelve", "UTC0", "2001010100009999", 978307200},
        StampCase{"Epoch", "UTC0", "197001010000", 0},
        StampCase{"Before1970", "UTC0", "196912312359", kNow}, // before 1970
        StampCase{"AllZero", "UTC0", "000000000000", kNow},
        StampCase{"NoDigits", "UTC0", "abcdefghijkl", kNow},
        StampCase{"MonthThirteen", "UTC0", "200113010000", 1009843200}, // month 13 is January 2002
        StampCase{"MonthWithoutDigits", "UTC0", "2001x1010000",
                  975628800}, // no digits: month 0 is December 2000
        StampCase{"MonthLeadingDigit", "UTC0", "20011x010000", 978307200},   // leading digit only: month 1
        StampCase{"SummerTime", kCentralEurope, "202407151230", 1721039400}, // summer time, UTC+2
        StampCase{"WinterTime", kCentralEurope, "202401151230", 1705318200}),
    [](const testing::TestParamInfo<StampCase>& info) {
        return std::string(info.param.name);
    }); // winter time, UTC+1

TEST(ParseCheckTimeStamp, AMomentAfterNowReadsAsNow) {
    ScopedTimeZone zone("UTC0");
    EXPECT_EQ(ParseCheckTimeStamp("200101010000", kNow), 978307200);
    // 03:33:00 is 20 s before kNow (03:33:20), so it is kept as 1999999980.
    EXPECT_EQ(ParseCheckTimeStamp("203305180333", kNow), 1999999980); // the minute before now
    EXPECT_EQ(ParseCheckTimeStamp("203305180334", kNow), kNow);
    EXPECT_EQ(ParseCheckTimeStamp("209901010000", kNow), kNow);
    // A four-character stamp is too short and reads as now.
    EXPECT_EQ(ParseCheckTimeStamp("2001", kNow), kNow);
}

TEST(FormatTimeStamp, WritesLocalYearMonthDayHourMinute) {
    {
        ScopedTimeZone zone("UTC0");
        EXPECT_EQ(FormatTimeStamp(978307200), "200101010000");
        EXPECT_EQ(FormatTimeStamp(978307259), "200101010000"); // seconds are dropped
        EXPECT_EQ(FormatTimeStamp(kNow), "203305180333");
        // Formatting works before 1970 (the year 1000 here), even though parsing such a stamp
        // gives the fallback.
        EXPECT_EQ(FormatTimeStamp(-30610224000), "100001010000");
    }
    ScopedTimeZone zone(kCentralEurope);
    EXPECT_EQ(FormatTimeStamp(1721039400), "202407151230");
    EXPECT_EQ(FormatTimeStamp(1705318200), "202401151230");
}

TEST(FormatTimeStamp, ReadsBackToTheSameMinute) {
    ScopedTimeZone zone(kCentralEurope);
    for (std::time_t moment : {std::time_t{978307200}, std::time_t{1721039400}, kNow - 20})
        EXPECT_EQ(ParseTimeStamp(*FormatTimeStamp(moment), kNow), moment - moment % 60) << moment;
}

} // namespace
