#pragma once

#include "clock.h"

// The computer's own clock.
class SystemClock final : public Clock {
public:
    std::time_t now() const override;
};
