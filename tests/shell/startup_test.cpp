#include "corviascapeapp.h"

#include <gtest/gtest.h>

namespace {

struct StartCase {
    std::vector<std::string> args;
    bool starts;
};

TEST(ApplicationStart, OnlyNoArgumentsOrTheStartupSwitchStartTheApplication) {
    const StartCase cases[] = {
        {{}, true},
        {{"/startup"}, true},
        {{"/STARTUP"}, true},
        {{"  /StartUp  "}, true},
        {{"/startup", "/startup"}, true},
        {{"/startup now"}, false},
        {{"/startup", "list"}, false},
        {{"list"}, false},
        {{"startup"}, false},
        {{"--help"}, false},
    };
    for (const StartCase& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += "[" + arg + "]";
        EXPECT_EQ(IsApplicationStart(c.args), c.starts) << shown;
    }
}

} // namespace
