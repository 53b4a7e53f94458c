/*
 * Connects coroutines to the scheduler. A wait records in the routine's Task what it waits for,
 * and a frame phase or a finished child resumes it later. A Routine object owns its suspended
 * coroutine until Release hands it over to Scheduler::Start, and from then on the scheduler
 * destroys it. Owners keep no list of their routines: the scheduler finds them by the owner
 * pointer in each Task.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/routine/RoutineOwner.h"
#include "engine/routine/Scheduler.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

// Catching the exception here lets the coroutine go on to its final suspend, so a parent waiting
// for it resumes as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log(std::string("routine ended by an exception: ") + e.what());
    } catch (...) {
        Log("routine ended by an unknown exception");
    }
}

void Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    // The coroutine must outlive this call; Scheduler::Resume destroys it once the step has
    // returned.
    if (Task* task = h.promise().task) Scheduler::Current().ChildFinished(task);
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    Task* parentTask = parent.promise().task;
    auto& scheduler = Scheduler::Current();
    RoutineHandle started = scheduler.Start(parentTask ? parentTask->owner : nullptr, child);
    child = {};
    if (started.Finished()) return false;  // ended at once: go on without suspending
    // Linked only after the first step: a child that ended inside Start had no parent to resume,
    // and the false above continues the parent instead.
    scheduler.LinkChild(parentTask, started.Status()->task);
    return true;
}

bool RoutineHandle::Awaiter::await_suspend(Routine::Handle parent) {
    if (!status || status->finished || !status->task) return false;
    Scheduler::Current().LinkChild(parent.promise().task, status->task);
    return true;
}

void NextFrame::await_suspend(Routine::Handle h) const {
    Scheduler::Current().Suspend(h.promise().task, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    Scheduler::Current().Suspend(h.promise().task, WaitKind::EndOfFrame);
}

void Seconds::await_suspend(Routine::Handle h) const {
    auto& scheduler = Scheduler::Current();
    scheduler.Suspend(h.promise().task, WaitKind::Seconds, scheduler.Time() + static_cast<double>(t));
}

bool Until::await_ready() const noexcept { return Scheduler::Current().Due(time); }

void Until::await_suspend(Routine::Handle h) const {
    Scheduler::Current().Suspend(h.promise().task, WaitKind::Seconds, time);
}

RoutineOwner::~RoutineOwner() { StopAllRoutines(); }

RoutineHandle RoutineOwner::StartRoutine(Routine routine) {
    return Scheduler::Current().Start(this, routine.Release());
}

void RoutineOwner::StopAllRoutines() {
    // Running and not Current: an owner destroyed after the scheduler gets null, with no log line
    // and no idle scheduler made.
    if (Scheduler* scheduler = Scheduler::Running()) scheduler->StopAll(this);
}

int RoutineOwner::RunningRoutineCount() const {
    Scheduler* scheduler = Scheduler::Running();
    return scheduler ? scheduler->CountFor(this) : 0;
}

}  // namespace engine
