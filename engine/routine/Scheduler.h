#pragma once
// The per-frame scheduler of timed routines.
//  - Start runs a routine at once up to its first wait.
//  - NextFrame and Seconds never resume in the frame in which the routine suspended;
//    Seconds{t} resumes in the first later frame whose clock time >= wait time + t.
//  - EndOfFrame resumes in the end-of-frame phase of the same frame.
//  - A parent awaiting a child resumes right after the child's last step, in that frame.
//  - Stopping a routine that is executing (for instance one that stops its own owner)
//    takes effect when its current step ends.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

enum class WaitKind { None, NextFrame, EndOfFrame, Seconds, Child };

struct Task {
    Routine::Handle handle;
    RoutineOwner* owner = nullptr;
    WaitKind wait = WaitKind::None;
    double wakeTime = 0;
    uint64_t suspendFrame = 0;
    Task* parent = nullptr;  // routine waiting for this one to end
    Task* child = nullptr;   // routine this one waits for
    bool running = false;
    bool cancelled = false;
    bool done = false;
    bool eofReady = false;
    std::shared_ptr<RoutineStatus> status;
};

class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    RoutineHandle Start(RoutineOwner* owner, Routine::Handle handle);
    void StopAll(RoutineOwner* owner);
    void StopEverything();
    int CountFor(const RoutineOwner* owner) const;
    int Count() const;

    // Frame phases, called by the app's frame loop.
    void BeginFrame(uint64_t frame, double time) { frame_ = frame; time_ = time; }
    void ResumeDue();
    void ResumeEndOfFrame();

    // Used by the waits.
    void Suspend(Task* task, WaitKind kind, double wakeTime = 0);
    void LinkChild(Task* parent, Task* child);
    void ChildFinished(Task* child);
    double Time() const { return time_; }
    // Whether a wait for `wakeTime` is over at this frame's time.
    bool Due(double wakeTime) const;
    // The earliest time a timed wait is due; infinity when none waits on time.
    double NextTimer() const;
    uint64_t Frame() const { return frame_; }

    // The app's scheduler (the App wires it; without one, a logged idle scheduler).
    static Scheduler& Current();
    // The app's scheduler or null: for stopping, which has nothing to do without one.
    static Scheduler* Running();
    static void SetCurrent(Scheduler* scheduler);

private:
    void Resume(Task* task);
    void Cancel(Task* task);
    void Destroy(Task* task);
    void Compact();

    std::vector<std::unique_ptr<Task>> tasks_;
    uint64_t frame_ = 0;
    double time_ = 0;
    int depth_ = 0;
};

}  // namespace engine
