/*
 * Keeps a Task for each started routine and resumes it when its wait is over. BeginFrame must set
 * the frame and time before ResumeDue compares against them. A step run by Resume ends in Suspend,
 * which notes the new wait, or in ChildFinished, which resumes a waiting parent inside the same
 * call. Destroy frees the coroutine and empties the handle, but the Task stays in tasks_ until
 * Compact. That runs only at depth_ 0, because steps nest and the outer ones still use their Task
 * pointers.
 */
#include "engine/routine/Scheduler.h"

#include <algorithm>
#include <limits>

#include "engine/base/Log.h"
#include "engine/routine/RoutineOwner.h"

namespace engine {

namespace {
Scheduler* g_current = nullptr;
// Frame times are sums of float waits and double frame times; a tiny tolerance keeps
// "0.1 s at 60 frames per second" at six frames instead of seven.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

Scheduler& Scheduler::Current() {
    if (g_current) return *g_current;
    LogNoInstance("routine scheduler", "routines started now never run");
    static Scheduler idle;
    return idle;
}

Scheduler* Scheduler::Running() { return g_current; }

void Scheduler::SetCurrent(Scheduler* scheduler) { g_current = scheduler; }

Scheduler::~Scheduler() {
    for (auto& task : tasks_) {
        if (task->handle) task->handle.destroy();
        // Handles can outlive the scheduler; they must then read as finished and hold no dangling
        // Task.
        if (task->status) {
            task->status->finished = true;
            task->status->task = nullptr;
        }
    }
    if (g_current == this) g_current = nullptr;
}

RoutineHandle Scheduler::Start(RoutineOwner* owner, Routine::Handle handle) {
    if (!handle) return RoutineHandle{};
    auto task = std::make_unique<Task>();
    Task* raw = task.get();
    raw->handle = handle;
    raw->owner = owner;
    raw->status = std::make_shared<RoutineStatus>();
    raw->status->task = raw;
    handle.promise().task = raw;
    tasks_.push_back(std::move(task));
    // Copied before the first step: a routine that ends in it may be erased by Compact, and raw
    // with it.
    auto status = raw->status;
    Resume(raw);
    if (depth_ == 0) Compact();
    return RoutineHandle(status);
}

void Scheduler::Resume(Task* task) {
    task->running = true;
    task->wait = WaitKind::None;
    ++depth_;
    task->handle.resume();
    --depth_;
    task->running = false;
    // Only a suspended coroutine may be destroyed, so one that ended or was stopped during its
    // step goes here, after resume() has returned.
    if (task->done || task->cancelled) Destroy(task);
}

void Scheduler::Suspend(Task* task, WaitKind kind, double wakeTime) {
    task->wait = kind;
    task->wakeTime = wakeTime;
    task->suspendFrame = frame_;
    task->eofReady = false;
}

void Scheduler::LinkChild(Task* parent, Task* child) {
    parent->child = child;
    child->parent = parent;
    Suspend(parent, WaitKind::Child);
}

void Scheduler::ChildFinished(Task* child) {
    child->done = true;
    if (child->status) child->status->finished = true;
    Task* parent = child->parent;
    // Unlinked before the parent runs, or the later Destroy of this child would put the parent
    // back into a NextFrame wait.
    child->parent = nullptr;
    if (!parent) return;
    parent->child = nullptr;
    if (parent->handle && !parent->cancelled && !parent->running) Resume(parent);
}

void Scheduler::Cancel(Task* task) {
    if (!task->handle) return;
    if (task->running) {
        task->cancelled = true;  // ends when its current step returns
        return;
    }
    Destroy(task);
}

void Scheduler::Destroy(Task* task) {
    if (!task->handle) return;
    if (task->child) {
        task->child->parent = nullptr;
        task->child = nullptr;
    }
    if (Task* parent = task->parent) {
        // The parent would wait for ever on a routine that was stopped: let it go on next frame.
        task->parent = nullptr;
        parent->child = nullptr;
        if (parent->handle && !parent->running) Suspend(parent, WaitKind::NextFrame);
    }
    auto handle = task->handle;
    // Emptied before destroy(): destructors of the routine's locals may call back into the
    // scheduler and must find this task already ended.
    task->handle = {};
    task->done = true;
    if (task->status) {
        task->status->finished = true;
        task->status->task = nullptr;
    }
    handle.destroy();
}

void Scheduler::StopAll(RoutineOwner* owner) {
    // By index, since a destructor run by Cancel may start a routine and grow tasks_.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task* task = tasks_[i].get();
        if (task->owner == owner && task->handle) Cancel(task);
    }
    if (depth_ == 0) Compact();
}

void Scheduler::StopEverything() {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        if (tasks_[i]->handle) Cancel(tasks_[i].get());
    }
    if (depth_ == 0) Compact();
}

int Scheduler::CountFor(const RoutineOwner* owner) const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [owner](const auto& t) {
        // A stopped routine still finishing its step no longer counts.
        return t->handle && !t->cancelled && t->owner == owner;
    }));
}

int Scheduler::Count() const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(),
                                          [](const auto& t) { return t->handle && !t->cancelled; }));
}

double Scheduler::NextTimer() const {
    double next = std::numeric_limits<double>::infinity();
    for (const auto& task : tasks_)
        if (task->handle && !task->cancelled && task->wait == WaitKind::Seconds) next = std::min(next, task->wakeTime);
    return next;
}

// At time 0.0999995 a wait for 0.1 is over, because 0.1000005 >= 0.1.
bool Scheduler::Due(double wakeTime) const { return time_ + kTimeTolerance >= wakeTime; }

void Scheduler::ResumeDue() {
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task* task = tasks_[i].get();
        // Routines that suspend during this loop carry the current frame and are passed over: one
        // suspended in frame 7 resumes in frame 8 at the earliest.
        if (!task->handle || task->running || task->cancelled || task->suspendFrame >= frame_) continue;
        bool due = task->wait == WaitKind::NextFrame || (task->wait == WaitKind::Seconds && Due(task->wakeTime));
        if (due) Resume(task);
    }
    if (depth_ == 0) Compact();
}

void Scheduler::ResumeEndOfFrame() {
    // Marks the waits present when the phase begins. Suspend takes the mark off, so a routine that
    // waits for EndOfFrame again is held until the next phase instead of looping in this one.
    for (auto& task : tasks_) task->eofReady = task->handle && task->wait == WaitKind::EndOfFrame;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        Task* task = tasks_[i].get();
        if (!task->eofReady) continue;
        task->eofReady = false;
        if (task->handle && !task->running && !task->cancelled && task->wait == WaitKind::EndOfFrame) Resume(task);
    }
    if (depth_ == 0) Compact();
}

void Scheduler::Compact() {
    // Destroy has already cut the parent, child and status links, so no remaining task points to
    // an erased one.
    std::erase_if(tasks_, [](const auto& t) { return !t->handle; });
}

}  // namespace engine
