#pragma once
// Durations of stage effects as the script gives them.
#include <algorithm>
#include <cmath>

namespace game {

// A negative or unreadable time would skip a timed loop and leave its value unset; such a
// time is treated as instant.
inline float StageDuration(float t) { return std::isfinite(t) ? std::max(t, 0.0f) : 0.0f; }

}  // namespace game
