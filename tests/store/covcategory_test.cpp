/*
 * Checks the field defaults of a freshly constructed COVCategory, including the local-time stamps
 * that bound its default showing period.
 */
#include "covcategory.h"

#include <gtest/gtest.h>

#include <ctime>

TEST(COVCategory, NewRecordHasTheDocumentedDefaults) {
    COVCategory category;
    EXPECT_EQ(category.ResizePosition, RP_Default);
    EXPECT_EQ(category.ResizeQuality, RQ_Best);
    EXPECT_EQ(category.BlendMode, BM_ApplyAfter);
    EXPECT_EQ(category.BackgroundColor, "Default");
    EXPECT_EQ(category.ValidTimeFrame, VTF_ShownEveryDay);
    for (auto [stamp, month, day] :
         {std::tuple{category.TimeFrom, 1, 1}, std::tuple{category.TimeTo, 12, 31}}) {
        std::time_t t = static_cast<std::time_t>(stamp);
        std::tm tm{};
        localtime_r(&t, &tm);
        // tm_year counts from 1900, so 100 with hour 0 puts both bounds at local midnight in 2000:
        // 1 January and 31 December.
        EXPECT_EQ(tm.tm_year, 100);
        EXPECT_EQ(tm.tm_mon + 1, month);
        EXPECT_EQ(tm.tm_mday, day);
        EXPECT_EQ(tm.tm_hour, 0);
    }
}
