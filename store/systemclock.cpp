/*
 * Supplies the current moment as std::time reads it from the system.
 */
#include "systemclock.h"

std::time_t SystemClock::now() const {
    return std::time(nullptr);
}
