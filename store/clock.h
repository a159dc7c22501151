#pragma once

#include <ctime>

// Where the program gets the current moment from; tests and the changer can drive it.
class Clock {
public:
    virtual ~Clock() = default;

    virtual std::time_t now() const = 0;
};
