#pragma once

#include <exception>
#include <string>

// Why work that threw failed, in words for the user (English, as the rest of the core's texts):
// "not enough memory" for std::bad_alloc, the system's reason for std::system_error (a thread that
// cannot start), else what the exception says.
std::string ExceptionReason(const std::exception& thrown);
