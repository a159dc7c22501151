#pragma once

#include <array>
#include <string>

// The names of the sixteen image effects, in the order the effects pane offers them.
// A name in an effect list runs the effect only when it equals one of these exactly.
constexpr int EffectCount = 16;
const std::array<const char*, EffectCount>& EffectNames();
// The place of an exactly equal name in EffectNames(), or -1 for a name that is not there.
int EffectIndex(const std::string& name);
