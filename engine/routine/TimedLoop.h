#pragma once
// The fade-and-move loop every timed effect uses:
//   elapsed = 0; while (elapsed <= duration) { elapsed += frame time;
//   apply(clamp(elapsed / duration)); wait one frame; }
// With Inclusive the last value applied is exactly the end value and the loop ends in
// the frame after the one in which elapsed first exceeds the duration; Exclusive
// (elapsed < duration) ends a frame earlier. A duration of 0 applies the end at once.
#include <functional>

#include "engine/routine/Routine.h"

namespace engine {

enum class LoopTest { Inclusive, Exclusive };

// fraction runs from just above 0 to 1; the caller interpolates its own values.
Routine C_TimedLoop(float duration, std::function<void(float fraction)> apply, LoopTest test = LoopTest::Inclusive);

}  // namespace engine
