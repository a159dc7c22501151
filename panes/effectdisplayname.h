#pragma once

#include <QString>

#include <string>

// The name of an effect as the user reads it, in the user's language. The stored name (in
// Effects.dat and in the engine's table) stays English; a name the engine does not know is shown
// as it is.
QString EffectDisplayName(const std::string& name);
