/*
 * Calls a function once a frame with the elapsed share of a duration, from 0 to 1.
 */
#include "engine/routine/TimedLoop.h"

#include <algorithm>

#include "engine/base/Clock.h"

namespace engine {

Routine C_TimedLoop(float duration, std::function<void(float fraction)> apply, LoopTest test) {
    float elapsed = 0;
    while (test == LoopTest::Inclusive ? elapsed <= duration : elapsed < duration) {
        // Time is added before the call: 0.4 s frames over 1 s give 0.4, 0.8 and then 1.
        elapsed += CurrentClock().FrameTime();
        float fraction = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
        apply(fraction);
        co_await NextFrame{};
    }
}

}  // namespace engine
