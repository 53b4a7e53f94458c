#pragma once
// The frame loop. Each frame: advance the clock → sample input (and OnPause when the
// platform sent the app to the background) → dispatch UI events →
// OnStart for new behaviours → OnFrame → resume due routines → tick animators and
// stacks → draw → end-of-frame routines → deferred destroys → save changed
// preferences → pending scene load.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/app/Platform.h"
#include "engine/app/UiDispatch.h"
#include "engine/routine/Scheduler.h"

namespace engine {

class Scene;

struct AppOptions {
    std::string contentFolder;
    std::string dataFolder;               // empty: the platform's per-user folder
    double fixedFrameTime = 1.0 / 60.0;   // 0: real time
    uint64_t seed = 0;                    // 0: seeded from the clock
    std::vector<std::string> buildList;
};

class App {
public:
    App(Platform& platform, const AppOptions& options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // Loads a scene at once (before the first frame) and makes it current.
    bool StartScene(int buildIndex);
    // Makes a scene built elsewhere (tests, tools) the current one.
    void SetScene(std::unique_ptr<Scene> scene) { SwitchTo(std::move(scene)); }
    // Runs one frame; false once the app has quit.
    bool Step();
    void Run();
    // Runs the quit callbacks and writes the preferences; the next Step returns false.
    void Quit();
    bool Quitting() const { return quit_; }

    Scene* CurrentScene() const { return scene_.get(); }
    Clock& GetClock() { return clock_; }
    Scheduler& GetScheduler() { return scheduler_; }
    Platform& GetPlatform() { return platform_; }
    static App* Current();

private:
    void SwitchTo(std::unique_ptr<Scene> next);

    Platform& platform_;
    Clock clock_;
    Scheduler scheduler_;
    UiDispatch ui_;
    std::unique_ptr<Scene> scene_;
    double lastRealTime_ = 0;
    bool quit_ = false;
    bool quitDone_ = false;
};

}  // namespace engine
