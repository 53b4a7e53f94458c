// Scene objects, deferred destroy, weak references, manager access and UI dispatch.
#include <gtest/gtest.h>

#include "engine/audio/AudioBackend.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/core/Geometry.h"
#include "engine/core/Manager.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Scheduler.h"
#include "tests/support/TestApp.h"

using namespace engine;

namespace {
struct Counter : Behaviour {
    int creates = 0, starts = 0, frames = 0;
    void OnCreate() override { ++creates; }
    void OnStart() override { ++starts; }
    void OnFrame() override { ++frames; }
    const char* ClassName() const override { return "Counter"; }
};
}  // namespace

TEST(SceneObject, FindsTheFirstActiveObjectByNameInSceneOrder) {
    test::TestApp t;
    auto& root = t.scene().Root();
    auto* a = root.AddChild("A");
    auto* hidden = a->AddChild("Target");
    hidden->SetActive(false);
    auto* b = root.AddChild("B");
    auto* target = b->AddChild("Target");
    EXPECT_EQ(t.scene().Find("Target"), target);
    hidden->SetActive(true);
    EXPECT_EQ(t.scene().Find("Target"), hidden);
    b->SetName("Renamed");
    EXPECT_EQ(t.scene().FindPath("Renamed/Target"), target);
    EXPECT_EQ(target->Path(), "Renamed/Target");
    EXPECT_EQ(root.Child(1), b);
}

TEST(SceneObject, DestroyIsDeferredToTheEndOfTheFrame) {
    test::TestApp t;
    auto& root = t.scene().Root();
    auto* parent = root.AddChild("P");
    auto* child = parent->AddChild("C");
    auto* grandchild = child->AddChild("G");
    auto* img = child->AddComponent<Image>();
    Weak<Image> weakImg = child->GetWeak<Image>();
    Weak<SceneObject> weakGrand = grandchild->WeakSelf();
    EXPECT_EQ(weakImg.Get(), img);

    grandchild->Destroy();
    child->Destroy();  // both in one frame, descendant first
    EXPECT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(t.scene().Find("C"), child);
    EXPECT_TRUE(weakImg);
    t.Step();
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_FALSE(weakImg);
    EXPECT_FALSE(weakGrand);
    EXPECT_EQ(t.scene().Find("C"), nullptr);
}

TEST(Behaviour, CallbacksRunInFrameOrderAndOnlyWhileActive) {
    test::TestApp t;
    auto* o = t.scene().Root().AddChild("o");
    auto* c = o->AddComponent<Counter>();
    t.Step(3);
    EXPECT_EQ(c->starts, 1);
    EXPECT_EQ(c->frames, 3);
    o->SetActive(false);
    t.Step(2);
    EXPECT_EQ(c->frames, 3);
}

TEST(Manager, UsesTheInstanceThenTheSceneThenMakesOne) {
    test::TestApp t;
    t.scene();
    // None yet: a new object named after the class, created once.
    Counter& made = Manager<Counter>::Get();
    EXPECT_EQ(made.Object().Name(), "Counter");
    EXPECT_EQ(made.creates, 1);
    EXPECT_EQ(&Manager<Counter>::Get(), &made);

    // The next scene replaces the first and its instance; its own object of the class is found.
    auto& scene = t.EmptyScene();
    auto* existing = scene.Root().AddChild("Somewhere")->AddComponent<Counter>();
    EXPECT_EQ(&Manager<Counter>::Get(), existing);
}

TEST(Manager, WithoutAnAppEachProcessWideInstanceSaysWhatIsMissingOnce) {
    // Its own class: the one made here outlives the test.
    struct Stray : Behaviour {
        const char* ClassName() const override { return "Stray"; }
    };
    LogCapture log;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Scheduler::Current().Frame(), 0u);
        EXPECT_EQ(CurrentClock().Time(), 0);
        EXPECT_FALSE(CurrentAudio().IsPlaying(CurrentAudio().OpenChannel()));
    }
    EXPECT_EQ(log.Count("no routine scheduler is wired: routines started now never run"), 1);
    EXPECT_EQ(log.Count("no clock is wired"), 1);
    EXPECT_EQ(log.Count("no audio backend is wired"), 1);
    EXPECT_EQ(log.Count("make an engine::App first"), 3);
    Manager<Stray>::Get();
    EXPECT_TRUE(log.Contains("Stray made with no scene loaded"));

    // With an app, the same calls reach the app's own and say nothing.
    test::TestApp t;
    log.Clear();
    t.Step();
    EXPECT_EQ(Scheduler::Current().Frame(), 1u);
    EXPECT_GT(CurrentClock().Time(), 0);
    EXPECT_EQ(WiredAudio(), &CurrentAudio());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(Group, AlphaMultipliesDownTheTree) {
    test::TestApp t;
    auto* outer = t.scene().Root().AddChild("outer");
    outer->AddComponent<Group>()->alpha = 0.5f;
    auto* inner = outer->AddChild("inner");
    inner->AddComponent<Group>()->alpha = 0.5f;
    auto* leaf = inner->AddChild("leaf");
    EXPECT_FLOAT_EQ(GroupAlpha(*leaf), 0.25f);
}

TEST(UiDispatch, TheTopmostInteractableButtonUnderThePointerIsClicked) {
    test::TestApp t;
    auto& root = t.scene().Root();
    auto make = [&](const char* name, Vec3 pos) {
        auto* o = root.AddChild(name);
        o->localPosition = pos;
        o->size = {200, 100};
        o->AddComponent<Image>();
        return o->AddComponent<Button>();
    };
    int lower = 0, upper = 0;
    make("lower", {0, 0, 0})->AddListener([&] { ++lower; });
    Button* top = make("upper", {50, 0, 0});
    top->AddListener([&] { ++upper; });

    t.platform().QueueTap({1010, 540});  // inside both: the later sibling is on top
    t.Step();
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);

    top->interactable = false;  // a disabled button still covers what is beneath
    t.platform().QueueTap({1010, 540});
    t.Step();
    EXPECT_EQ(lower, 0);
    t.platform().QueueTap({870, 540});  // only the lower one
    t.Step();
    EXPECT_EQ(lower, 1);
}

TEST(SceneObject, APivotPinsItsEdgeWhileTheSizeChangesAndStacksFollowIt) {
    test::TestApp t;
    auto* list = t.scene().Root().AddChild("list");
    list->pivot = {0.5f, 0};  // pinned by its bottom edge at the canvas centre
    list->size = {600, 400};
    auto* stack = list->AddComponent<VerticalStack>();
    auto* row = list->AddChild("row");
    row->size = {600, 100};
    auto* bubble = row->AddChild("bubble");
    bubble->pivot = {0, 0.5f};  // pinned by its left edge
    bubble->localPosition = {-300, 0, 0};
    bubble->size = {120, 80};

    stack->Arrange();
    EXPECT_EQ(CanvasRect(*list).y + CanvasRect(*list).h, 540.0f);
    EXPECT_EQ(CanvasRect(*row).y, 540.0f - 400);  // the first row at the list's top
    EXPECT_EQ(CanvasRect(*bubble).x, 660.0f);

    list->size.y = 540;  // grows upwards, the row with its top
    bubble->size.x = 300;
    stack->Arrange();
    EXPECT_EQ(CanvasRect(*list).y + CanvasRect(*list).h, 540.0f);
    EXPECT_EQ(CanvasRect(*row).y, 0.0f);
    EXPECT_EQ(CanvasRect(*bubble).x, 660.0f);
    EXPECT_EQ(CanvasRect(*bubble).w, 300.0f);
}
