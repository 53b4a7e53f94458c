#include "engine/base/Clock.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

void Clock::Advance(double realDelta) {
    ++frame_;
    if (IsFixed()) {
        delta_ = fixed_;
        time_ = static_cast<double>(frame_) * fixed_;
    } else {
        // A stall (a dragged window, a debugger) must not make fades jump.
        delta_ = std::clamp(realDelta, 0.0, 0.1);
        time_ += delta_;
    }
}

namespace {
Clock* g_clock = nullptr;
}

Clock& CurrentClock() {
    if (g_clock) return *g_clock;
    LogNoInstance("clock", "time stands still");
    static Clock idle;
    return idle;
}

void SetCurrentClock(Clock* clock) { g_clock = clock; }

}  // namespace engine
