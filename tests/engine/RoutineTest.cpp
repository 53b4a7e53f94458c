// The routine semantics the whole game relies on, on the virtual clock.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Widgets.h"
#include "engine/routine/Guards.h"
#include "engine/routine/Scheduler.h"
#include "engine/routine/TimedLoop.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {

struct Probe {
    std::vector<std::pair<std::string, uint64_t>> events;  // what happened in which frame
    void Mark(std::string what) { events.emplace_back(std::move(what), CurrentClock().Frame()); }
    uint64_t FrameOf(const std::string& what) const {
        for (auto& [w, f] : events)
            if (w == what) return f;
        return UINT64_MAX;
    }
};

Routine C_WaitSeconds(Probe* p, float t) {
    p->Mark("start");
    co_await Seconds{t};
    p->Mark("resumed");
}

Routine C_Child(Probe* p, int frames) {
    p->Mark("child start");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    p->Mark("child end");
}

Routine C_Parent(Probe* p, RoutineOwner* childOwner, int frames) {
    p->Mark("parent start");
    co_await childOwner->StartRoutine(C_Child(p, frames));
    p->Mark("parent resumed");
}

Routine C_Counter(int* count) {
    while (true) {
        ++*count;
        co_await NextFrame{};
    }
}

// A child that ends at once, awaited in a long loop: must not grow the stack.
Routine C_Instant() { co_return; }
Routine C_ManyInstant(int n, bool* done) {
    for (int i = 0; i < n; ++i) co_await C_Instant();
    *done = true;
}

Routine C_EndOfFrame(Probe* p) {
    co_await EndOfFrame{};
    p->Mark("eof");
}

Routine C_StopsOwnOwner(SceneObject* owner, bool* after) {
    owner->StopAllRoutines();
    *after = true;  // the stop takes effect only when this step ends
    co_await NextFrame{};
    *after = false;
}

struct Guard {
    bool* destroyed;
    ~Guard() { *destroyed = true; }
};
Routine C_HoldsGuard(bool* destroyed) {
    Guard g{destroyed};
    while (true) co_await Seconds{100};
}

// Counts its live copies, so a second destruction shows as a count below zero.
struct Tracked {
    int* alive;
    explicit Tracked(int* a) : alive(a) { ++*alive; }
    Tracked(const Tracked& o) : alive(o.alive) { ++*alive; }
    ~Tracked() { --*alive; }
};
Routine C_AwaitsLoopDirectly(int* alive) {
    Tracked held(alive);
    co_await C_TimedLoop(0.05f, [held](float) {});
}
Routine C_AwaitsLoopThroughTheHelper(int* alive) {
    Tracked held(alive);
    BOMNAL_AWAIT(C_TimedLoop(0.05f, [held](float) {}));
}

Routine C_HoldsFlagAndCount(bool* flag, int* count, bool clearEarly) {
    *flag = true;
    FlagGuard guard{*flag};
    Counted counted(*count);
    co_await NextFrame{};
    if (clearEarly) guard.Clear();
    co_await Seconds{100};
}

}  // namespace

TEST(Routine, StartRunsSynchronouslyToFirstWait) {
    test::TestApp t;
    auto* o = t.scene().Root().AddChild("o");
    Probe p;
    auto h = o->StartRoutine(C_WaitSeconds(&p, 1));
    ASSERT_EQ(p.events.size(), 1u);
    EXPECT_EQ(p.events[0].first, "start");
    EXPECT_FALSE(h.Finished());
}

TEST(Routine, SecondsResumeInFirstFrameAtOrPastTheDeadline) {
    struct Case {
        double frameTime;
        float wait;
        uint64_t startFrame;
        uint64_t expected;
    };
    // 1/60 s frames: 0.1 s from frame 0 is frame 6; from frame 3 it is frame 9.
    // 0.25 s frames: 0.3 s needs 0.5, frame 2. A zero wait still waits a frame.
    for (Case c : {Case{1.0 / 60, 0.1f, 0, 6}, Case{1.0 / 60, 0.1f, 3, 9}, Case{0.25, 0.3f, 0, 2},
                   Case{0.25, 0.0f, 1, 2}}) {
        test::TestApp t;
        t.app().GetClock().SetFixedFrameTime(c.frameTime);
        auto* o = t.scene().Root().AddChild("o");
        t.Step(static_cast<int>(c.startFrame));
        Probe p;
        o->StartRoutine(C_WaitSeconds(&p, c.wait));
        t.Step(20);
        EXPECT_EQ(p.FrameOf("resumed"), c.expected) << "frame time " << c.frameTime << " wait " << c.wait;
    }
}

// What an idle window may sleep until: the earliest timed wait, never a frame waiter's.
TEST(Routine, TheNextTimerIsTheEarliestTimedWait) {
    test::TestApp t;
    auto& scheduler = Scheduler::Current();
    auto* o = t.scene().Root().AddChild("o");
    EXPECT_EQ(scheduler.NextTimer(), std::numeric_limits<double>::infinity());
    Probe p;
    o->StartRoutine(C_Child(&p, 100));  // waits frame by frame: no timer
    EXPECT_EQ(scheduler.NextTimer(), std::numeric_limits<double>::infinity());
    double now = scheduler.Time();
    o->StartRoutine(C_WaitSeconds(&p, 2));
    o->StartRoutine(C_WaitSeconds(&p, 5));
    EXPECT_DOUBLE_EQ(scheduler.NextTimer(), now + 2);
    t.Step(200);  // the 2 s wait is over; the 5 s one remains
    EXPECT_NEAR(scheduler.NextTimer(), now + 5, 1e-6);
    o->StopAllRoutines();
    EXPECT_EQ(scheduler.NextTimer(), std::numeric_limits<double>::infinity());
}

TEST(Routine, ParentResumesInTheFrameOfTheChildsLastStep) {
    test::TestApp t;
    auto* a = t.scene().Root().AddChild("a");
    auto* b = t.scene().Root().AddChild("b");
    Probe p;
    a->StartRoutine(C_Parent(&p, b, 3));
    EXPECT_EQ(p.FrameOf("child start"), 0u);
    t.Step(5);
    EXPECT_EQ(p.FrameOf("child end"), 3u);
    EXPECT_EQ(p.FrameOf("parent resumed"), 3u);

    // A child that never waits lets the parent go on inside the same call.
    Probe q;
    a->StartRoutine(C_Parent(&q, b, 0));
    EXPECT_EQ(q.FrameOf("parent resumed"), t.Frame());
}

TEST(Routine, AtMostOneResumePerFrame) {
    test::TestApp t;
    auto* o = t.scene().Root().AddChild("o");
    int count = 0;
    o->StartRoutine(C_Counter(&count));
    EXPECT_EQ(count, 1);
    t.Step(10);
    EXPECT_EQ(count, 11);
}

TEST(Routine, ManyInstantChildrenDoNotOverflowTheStack) {
    test::TestApp t;
    auto* o = t.scene().Root().AddChild("o");
    bool done = false;
    o->StartRoutine(C_ManyInstant(200000, &done));
    EXPECT_TRUE(done);
}

TEST(Routine, EndOfFrameResumesInTheSameFrame) {
    test::TestApp t;
    auto* o = t.scene().Root().AddChild("o");
    t.Step(2);
    Probe p;
    o->StartRoutine(C_EndOfFrame(&p));
    t.Step();
    EXPECT_EQ(p.FrameOf("eof"), 3u);
}

TEST(Routine, StoppingEndsRoutinesWhereTheyWaitAndFreesThem) {
    test::TestApp t;
    auto* o = t.scene().Root().AddChild("o");
    bool destroyed = false;
    o->StartRoutine(C_HoldsGuard(&destroyed));
    EXPECT_EQ(o->RunningRoutineCount(), 1);
    o->StopAllRoutines();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(o->RunningRoutineCount(), 0);

    // A routine that stops its own owner finishes its current step first.
    bool after = false;
    o->StartRoutine(C_StopsOwnOwner(o, &after));
    EXPECT_TRUE(after);
    t.Step(2);
    EXPECT_TRUE(after);
    EXPECT_EQ(o->RunningRoutineCount(), 0);
}

TEST(Routine, DestroyingAnObjectStopsItsComponentsRoutines) {
    test::TestApp t;
    auto* o = t.scene().Root().AddChild("o");
    auto* img = o->AddComponent<Image>();
    (void)img;
    bool destroyed = false;
    o->StartRoutine(C_HoldsGuard(&destroyed));
    o->Destroy();
    EXPECT_FALSE(destroyed);  // deferred to the end of the frame
    t.Step();
    EXPECT_TRUE(destroyed);
}

TEST(Routine, StoppedChildLetsTheWaitingParentGoOn) {
    test::TestApp t;
    auto* a = t.scene().Root().AddChild("a");
    auto* b = t.scene().Root().AddChild("b");
    Probe p;
    a->StartRoutine(C_Parent(&p, b, 100));
    t.Step();
    b->StopAllRoutines();
    t.Step(2);
    EXPECT_NE(p.FrameOf("parent resumed"), UINT64_MAX);
    EXPECT_EQ(p.FrameOf("child end"), UINT64_MAX);
}

TEST(TimedLoop, EndsOnTheEndValueInTheExpectedFrame) {
    struct Case {
        LoopTest test;
        float duration;
        uint64_t endFrame;   // frame in which the routine finishes
        float lastValue;
    };
    // 0.25 s frames, started in frame 0: elapsed 0.25, 0.5, 0.75, 1.0 (frames 0..3).
    for (Case c : {Case{LoopTest::Inclusive, 1.0f, 5, 1.0f}, Case{LoopTest::Exclusive, 1.0f, 4, 1.0f},
                   Case{LoopTest::Inclusive, 0.0f, 1, 1.0f}}) {
        test::TestApp t;
        t.app().GetClock().SetFixedFrameTime(0.25);
        auto* o = t.scene().Root().AddChild("o");
        std::vector<std::pair<uint64_t, float>> applied;
        auto h = o->StartRoutine(C_TimedLoop(c.duration, [&](float f) { applied.emplace_back(CurrentClock().Frame(), f); }, c.test));
        if (c.duration == 0) {
            ASSERT_EQ(applied.size(), 1u);
            EXPECT_EQ(applied[0].first, 0u);
        }
        uint64_t finished = UINT64_MAX;
        for (int i = 0; i < 10 && finished == UINT64_MAX; ++i) {
            t.Step();
            if (h.Finished()) finished = t.Frame();
        }
        EXPECT_EQ(finished, c.endFrame);
        ASSERT_FALSE(applied.empty());
        EXPECT_EQ(applied.back().second, c.lastValue);
    }
}

TEST(Routine, TheAwaitHelperDestroysALambdasCapturesOnce) {
    struct Case {
        Routine (*routine)(int*);
        int balanceAfter;  // live copies left once the routine has ended
    };
    std::vector<Case> cases = {{C_AwaitsLoopThroughTheHelper, 0}};
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
    // The compiler fault itself: written inside the co_await operand, the capture is
    // released twice. When this case fails the compiler is mended and the helper may go.
    cases.push_back({C_AwaitsLoopDirectly, -1});
#endif
    for (const Case& c : cases) {
        test::TestApp t;
        auto* o = t.scene().Root().AddChild("o");
        int alive = 0;
        auto h = o->StartRoutine(c.routine(&alive));
        t.Step(10);
        EXPECT_TRUE(h.Finished());
        EXPECT_EQ(alive, c.balanceAfter);
    }
}

TEST(Routine, GuardsUndoTheirMarkWhenTheRoutineIsStoppedWhereItWaits) {
    test::TestApp t;
    auto* o = t.scene().Root().AddChild("o");
    bool flag = false;
    int count = 0;
    o->StartRoutine(C_HoldsFlagAndCount(&flag, &count, false));
    t.Step(3);
    EXPECT_TRUE(flag);
    EXPECT_EQ(count, 1);
    o->StopAllRoutines();
    EXPECT_FALSE(flag);
    EXPECT_EQ(count, 0);

    // Cleared early, the guard leaves alone a flag that someone else set since.
    o->StartRoutine(C_HoldsFlagAndCount(&flag, &count, true));
    t.Step(2);
    EXPECT_FALSE(flag);
    flag = true;
    o->StopAllRoutines();
    EXPECT_TRUE(flag);
    EXPECT_EQ(count, 0);
}
