#pragma once

#include <string>

// The program's name as shown to the user and its version text (about box, plug-ins, feed requests).
inline std::string GetApplicationTitle() {
    return "Orviascape";
}

inline std::string GetApplicationVersion() {
    return "1.21";
}
