// One headless frame of a large scene: 2,000 objects, 200 routines waiting on frames
// and on seconds.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/app/App.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"

using namespace engine;

namespace {

// Never finishes: it moves the object once, then waits for the next frame, so it has work in each
// frame.
Routine C_EveryFrame(SceneObject* o) {
    while (true) {
        o->localPosition.x += 1;
        co_await NextFrame{};
    }
}

// Waits first, so the object keeps its initial state for t seconds and then flips once per period.
Routine C_EveryFewSeconds(SceneObject* o, float t) {
    while (true) {
        co_await Seconds{t};
        o->SetActive(!o->ActiveSelf());
    }
}

struct Ticker : Behaviour {
    int n = 0;
    void OnFrame() override { ++n; }
    const char* ClassName() const override { return "Ticker"; }
};

void BM_HeadlessFrame(benchmark::State& state) {
    HeadlessPlatform platform;
    AppOptions options;
    options.dataFolder = (std::filesystem::temp_directory_path() / "bomnal-bench-data").string();
    options.seed = 1;
    App app(platform, options);
    // SetScene takes ownership, so a plain pointer is kept for building the tree.
    auto scene = std::make_unique<Scene>("Bench", 0);
    Scene* s = scene.get();
    app.SetScene(std::move(scene));
    std::vector<SceneObject*> objects;
    SceneObject* parent = &s->Root();
    for (int i = 0; i < 2000; ++i) {
        // A new group every 20 objects gives 100 groups under the root, on top of the 2,000
        // objects.
        if (i % 20 == 0) parent = s->Root().AddChild("group" + std::to_string(i));
        SceneObject* o = parent->AddChild("object" + std::to_string(i));
        o->size = {100, 100};
        o->AddComponent<Image>();
        if (i % 10 == 0) o->AddComponent<Ticker>();
        objects.push_back(o);
    }
    // Index i * 10 picks the objects that also carry a Ticker. Odd i gets a per-frame routine;
    // even i waits 0.05 to 0.11 seconds, so i = 8 gives 8 % 7 = 1 and 0.06.
    for (int i = 0; i < 200; ++i) {
        SceneObject* o = objects[static_cast<size_t>(i * 10)];
        if (i % 2) o->StartRoutine(C_EveryFrame(o));
        else o->StartRoutine(C_EveryFewSeconds(o, 0.05f + 0.01f * static_cast<float>(i % 7)));
    }
    for (auto _ : state) app.Step();
    state.counters["routines"] = app.GetScheduler().Count();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
