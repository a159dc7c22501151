#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Values as they are kept in memory; Categories.dat stores the words of covdatabase.cpp.
enum ResizePosition : int32_t { RP_Default = 0, RP_BestFit = 1, RP_Tile = 2, RP_Center = 3, RP_Stretch = 4 };
enum ResizeQuality : int32_t { RQ_Default = 0, RQ_Best = 1, RQ_KeepPixelAppearance = 2 };
enum BlendMode : int32_t { BM_None = 0, BM_ApplyAfter = 1, BM_ApplyBefore = 2, BM_Replace = 3 };
enum ValidTimeFrame : int32_t { VTF_ShownEveryDay = 1, VTF_ShownOnASpecificPeriod = 2 };

// Local-time midnight of the given day of the year 2000; the period bounds use only month and day.
int64_t MakePeriodDay(int month, int day);
// The month and day of a period bound in local time, as "MM/DD".
std::string FormatPeriodDay(int64_t stamp);
// A period bound from exactly five characters, month in the first two and day in the last two
// (the middle one is not examined); nothing when the length, month (1-12) or day (1-31) is wrong.
// A day past the end of its month rolls over into the next month.
std::optional<int64_t> ParsePeriodDay(std::string_view text);

// One category of the collection. The record with an empty Name is "All Categories".
struct COVCategory {
    std::string Name;
    int32_t ResizePosition = RP_Default;
    int32_t ResizeQuality = RQ_Best;
    int32_t BlendMode = BM_ApplyAfter;
    std::string BackgroundColor = "Default";
    int32_t ValidTimeFrame = VTF_ShownEveryDay;
    int64_t TimeFrom = MakePeriodDay(1, 1);
    int64_t TimeTo = MakePeriodDay(12, 31);

    bool operator==(const COVCategory&) const = default;
};
