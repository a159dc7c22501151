#pragma once

#include "clock.h"

// A clock that shows whatever moment the test sets.
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::time_t now = 0) : m_now(now) {}

    std::time_t now() const override { return m_now; }
    void set(std::time_t now) { m_now = now; }

private:
    std::time_t m_now;
};
