/*
 * Checks std::bad_alloc first, then std::system_error's code message, and otherwise falls back to
 * what().
 */
#include "exceptionreason.h"

#include <new>
#include <system_error>

std::string ExceptionReason(const std::exception& thrown) {
    if (dynamic_cast<const std::bad_alloc*>(&thrown))
        return "not enough memory";
    if (const auto* system = dynamic_cast<const std::system_error*>(&thrown))
        return system->code().message();
    return thrown.what();
}
