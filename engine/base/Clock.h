#pragma once
#include <cstdint>

namespace engine {

// Frame time and time since start. Headless runs use a fixed frame time, so time is
// frame × frame time and every run is deterministic.
class Clock {
public:
    void SetFixedFrameTime(double seconds) {
        fixed_ = seconds;
        if (frame_ == 0) delta_ = seconds;  // routines started before the first frame see it too
    }
    double FixedFrameTime() const { return fixed_; }
    bool IsFixed() const { return fixed_ > 0; }

    // Advances one frame; `realDelta` is used only when no fixed frame time is set.
    void Advance(double realDelta);

    uint64_t Frame() const { return frame_; }
    double Time() const { return time_; }
    float FrameTime() const { return static_cast<float>(delta_); }

private:
    double fixed_ = 0;
    uint64_t frame_ = 0;
    double time_ = 0;
    double delta_ = 0;
};

// The clock of the running app (the App wires it; without one, a logged idle clock).
Clock& CurrentClock();
void SetCurrentClock(Clock* clock);

}  // namespace engine
