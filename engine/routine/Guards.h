#pragma once
// Scope guards for routines: their destructors run when a routine ends and also when it
// is stopped where it waits, so a stopped routine never leaves a flag set or a count up.
namespace engine {

// Clears `flag` when it goes out of scope, or earlier by Clear().
class FlagGuard {
public:
    explicit FlagGuard(bool& flag) : flag_(&flag) {}
    ~FlagGuard() { Clear(); }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;
    // Clears now and never again, so a later setter keeps its flag.
    void Clear() {
        if (flag_) *flag_ = false;
        flag_ = nullptr;
    }

    // Lets go and leaves the flag set, for whoever took over to clear.
    void Keep() { flag_ = nullptr; }

private:
    bool* flag_;
};

// Counts itself in `count` for as long as it lives.
class Counted {
public:
    explicit Counted(int& count) : count_(count) { ++count_; }
    ~Counted() { --count_; }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

private:
    int& count_;
};

}  // namespace engine
