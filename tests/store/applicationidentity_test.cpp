#include "applicationidentity.h"

#include <gtest/gtest.h>

TEST(ApplicationIdentity, TitleAndVersionMatchTheBuild) {
    EXPECT_EQ(GetApplicationTitle(), "Orviascape");
    // The build's project version is the same number; the two must not drift apart.
    EXPECT_EQ(GetApplicationVersion(), ORVIASCAPE_PROJECT_VERSION);
}
