#pragma once
// engine/app/ the top of the engine: may include every other engine folder. No engine folder includes upward.
// The frame loop. Each frame: advance the clock → sample input (and OnPause when the
// platform sent the app to the background) → dispatch UI events →
// OnStart for new behaviours → OnFrame → resume due routines → tick animators and
// stacks → draw → end-of-frame routines → deferred destroys → save changed
// preferences → pending scene load.
//
// The process-wide instances, all wired here by the App (one App at a time):
//   App::Current()          this app
//   Scheduler::Current()    its scheduler
//   CurrentClock()          its clock
//   CurrentAudio()          its VirtualAudio, unless the program set a device backend
//                           (SetCurrentAudio); without an App these three log the fix
//                           once and hand out an idle one that nothing steps
//   ActiveScene()           its current scene (SwitchTo)
//   Random                  seeded from AppOptions::seed
//   ResourceLoader root     AppOptions::contentFolder
//   DataFolder(), PreferenceStore, SaveSet, write health   AppOptions::dataFolder
//   SceneLoader             the build list and the pending load
//   Scene::SetInstantiator  templates through the layout loader
//   Fonts, TextLabel measurer   SDL_ttf, also headless
//   Input                   sampled each frame from the platform
//   Manager<T>              one slot per game manager, filled from the active scene
// Log sinks are the program's own (AddLogSink), not the App's.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/app/ContentWatch.h"
#include "engine/app/Platform.h"
#include "engine/app/UiDispatch.h"
#include "engine/audio/VirtualAudio.h"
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
    // Live reload: each frame, the changed files are forgotten by the loaders, the
    // renderer and the sound, logged, and handed to `changed` (the game's own reloads).
    void WatchContent(ContentWatch* watch, std::function<void(const std::string& path)> changed);

private:
    void SwitchTo(std::unique_ptr<Scene> next);

    Platform& platform_;
    Clock clock_;
    Scheduler scheduler_;
    VirtualAudio audio_;  // where channels sound unless the program set a device backend
    UiDispatch ui_;
    ContentWatch* watch_ = nullptr;
    std::function<void(const std::string&)> changed_;
    std::unique_ptr<Scene> scene_;
    double lastRealTime_ = 0;
    bool quit_ = false;
    bool quitDone_ = false;
};

}  // namespace engine
