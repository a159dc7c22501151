#pragma once

#include <cstdint>
#include <string>

// An image effect assigned to a category (empty Category: All Categories), tried in list order.
struct COVEffect {
    std::string Name;
    std::string Category;
    int32_t ActiveProbability = 100;

    bool operator==(const COVEffect&) const = default;
};
