/*
 * Wires the engine's process-wide services to one App, steps them frame by frame and takes them
 * down again. Step settles time, input and reloads before the scene runs, and swaps in a newly
 * loaded scene as its last act, after the old one has finished its frame. Closing the window, the
 * game and the destructor all end in Quit, which does its work once.
 */
#include "engine/app/App.h"

#include <chrono>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/app/SceneLoader.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Scene.h"
#include "engine/layout/Layout.h"
#include "engine/render/Fonts.h"
#include "engine/store/DataPaths.h"
#include "engine/store/PreferenceStore.h"
#include "engine/store/SaveSet.h"
#include "engine/store/WriteHealth.h"

namespace engine {
namespace {
App* g_app = nullptr;
}

App* App::Current() { return g_app; }

App::App(Platform& platform, const AppOptions& options) : platform_(platform) {
    g_app = this;
    Scheduler::SetCurrent(&scheduler_);
    SetCurrentClock(&clock_);
    if (!WiredAudio()) SetCurrentAudio(&audio_);
    clock_.SetFixedFrameTime(options.fixedFrameTime);
    Random::Seed(options.seed ? options.seed
                              : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    if (!options.contentFolder.empty()) ResourceLoader::SetRoot(options.contentFolder);
    SetDataFolder(options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder);
    // A save cut short by a kill is finished before anything reads the save's files.
    ResetWriteHealth();
    SaveSet::Recover(DataFolder());
    PreferenceStore::Open(DataFolder());
    SceneLoader::SetBuildList(options.buildList);
    Scene::SetInstantiator(InstantiateTemplate);
    Fonts::InstallMeasurer();
    Input::Set(InputState{});
    // Taken last, so the set-up above is not counted in the first elapsed time given to the clock.
    lastRealTime_ = platform_.RealTime();
}

App::~App() {
    // The quit callbacks need the scene, clock and scheduler still wired, so this comes before any
    // teardown.
    Quit();
    scene_.reset();
    SetActiveScene(nullptr);
    scheduler_.StopEverything();
    SceneLoader::Reset();
    if (g_app == this) g_app = nullptr;
    if (WiredAudio() == &audio_) SetCurrentAudio(nullptr);
    SetCurrentClock(nullptr);
    Fonts::CloseAll();
    Scheduler::SetCurrent(nullptr);
}

void App::SwitchTo(std::unique_ptr<Scene> next) {
    // Null keeps the current scene, so Step can pass on whatever the loader returns.
    if (!next) return;
    // The old scene's objects go first, stopping their routines.
    SetActiveScene(nullptr);
    scene_.reset();
    scene_ = std::move(next);
    SetActiveScene(scene_.get());
}

bool App::StartScene(int buildIndex) {
    // This only records the index; the next call builds the scene, so no frame has to pass in
    // between.
    SceneLoader::LoadScene(buildIndex);
    auto scene = SceneLoader::TakeReadyScene();
    if (!scene) return false;
    SwitchTo(std::move(scene));
    return true;
}

bool App::Step() {
    if (quit_) return false;
    double now = platform_.RealTime();
    clock_.Advance(now - lastRealTime_);
    lastRealTime_ = now;
    scheduler_.BeginFrame(clock_.Frame(), clock_.Time());

    InputState input;
    bool closeRequested = false;
    // Clock times become a wait from now: a timer at 12.5 with the clock at 12.0 gives 0.5.
    platform_.SetNextTimer(scheduler_.NextTimer() - clock_.Time());
    platform_.PollInput(input, closeRequested);
    Input::Set(input);
    if (watch_)
        for (const std::string& path : watch_->TakeChanged()) {
            // The loader knows files by content path, the platform and the sound by path under the
            // root. The callback comes last, so its own reloads find the old copies forgotten.
            ResourceLoader::Forget(path);
            const std::string file = (std::filesystem::path(ResourceLoader::Root()) / path).string();
            platform_.ForgetFile(file);
            CurrentAudio().ForgetFile(file);
            Log("reloaded " + path);
            if (changed_) changed_(path);
        }
    if (closeRequested) {
        Quit();
        return false;
    }
    // A phone may end a backgrounded app without a quit: save now.
    if (platform_.TakeBackgrounded() && scene_) {
        scene_->RunPauses();
        PreferenceStore::Flush();
    }

    if (Scene* scene = scene_.get()) {
        ui_.Dispatch(*scene, input);
        scene->RunStarts();
        scene->RunFrames();
        scheduler_.ResumeDue();
        scene->TickAnimators(clock_.FrameTime());
        platform_.Present(scene);
        scheduler_.ResumeEndOfFrame();
        scene->FlushDestroys();
    } else {
        // Routines go on without a scene, so one of them can still ask for a load.
        scheduler_.ResumeDue();
        scheduler_.ResumeEndOfFrame();
    }
    PreferenceStore::Flush();
    CurrentAudio().EachFrame();
    SwitchTo(SceneLoader::TakeReadyScene());
    return !quit_;
}

// The watch is borrowed and must outlive its use here; passing null ends the polling.
void App::WatchContent(ContentWatch* watch, std::function<void(const std::string& path)> changed) {
    watch_ = watch;
    changed_ = std::move(changed);
}

void App::Run() {
    while (Step()) {
    }
}

void App::Quit() {
    if (quitDone_) return;
    quit_ = true;
    // Set before the callbacks run, so one that calls Quit again returns at once.
    quitDone_ = true;
    if (scene_) scene_->RunQuits();
    PreferenceStore::Flush();
}

}  // namespace engine
