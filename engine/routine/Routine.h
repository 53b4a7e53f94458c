#pragma once
// engine/routine/ may include engine/base only. No engine folder includes upward.
// Timed routines on C++20 coroutines. A Routine is inert until started on an owner;
// starting runs it synchronously up to its first wait. See Scheduler for the rules.
#include <coroutine>
#include <memory>
#include <utility>

namespace engine {

class RoutineOwner;
struct Task;

// Shared between a running task and the handles that observe it, so a handle can be
// asked whether the routine ended even after the task itself is gone.
struct RoutineStatus {
    bool finished = false;
    Task* task = nullptr;
};

// [[nodiscard]]: a routine made and dropped never runs, so dropping one is a mistake.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        void await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        Task* task = nullptr;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    // Awaiting a routine directly starts it on the awaiting routine's owner and
    // resumes right after its last step.
    struct Awaiter {
        Handle child;
        std::shared_ptr<RoutineStatus> status;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    Awaiter operator co_await() && { return Awaiter{Release(), nullptr}; }

private:
    Handle handle_;
};

// g++ 12 destroys the captures of a lambda written inside a co_await operand twice
// (`co_await C_TimedLoop(t, [w](float f) {...})` releases `w` twice; RoutineTest
// reproduces it). BOMNAL_AWAIT(routine expression) builds the routine into a local
// first and awaits that: use it wherever the awaited expression holds a capturing lambda.
#define BOMNAL_AWAIT(...)                                 \
    do {                                                  \
        ::engine::Routine bomnal_awaited_ = (__VA_ARGS__); \
        co_await std::move(bomnal_awaited_);              \
    } while (false)

// What StartRoutine returns: may be ignored, or awaited to wait for the routine's end.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineStatus> status) : status_(std::move(status)) {}
    bool Finished() const { return !status_ || status_->finished; }
    const std::shared_ptr<RoutineStatus>& Status() const { return status_; }

    struct Awaiter {
        std::shared_ptr<RoutineStatus> status;
        bool await_ready() const noexcept { return !status || status->finished; }
        bool await_suspend(Routine::Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const { return Awaiter{status_}; }

private:
    std::shared_ptr<RoutineStatus> status_;
};

// Waits.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct Seconds {
    float t = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Waits until the scheduler's clock reaches `time`, going on at once when it already
// has: steps due at a steady rate keep that rate whatever the frame rate, several in one
// frame when the rate is faster than the frames.
struct Until {
    double time = 0;
    bool await_ready() const noexcept;
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace engine
