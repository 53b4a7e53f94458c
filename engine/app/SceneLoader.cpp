/*
 * Keeps one immediate and one background load request and turns them into scenes when
 * TakeReadyScene is called. The load calls only record a valid index, and an immediate request is
 * served before a background one. The caller shares the background load's handle, reading its
 * progress and setting allowActivation. The state is static and has no lock, so all calls belong
 * on one thread.
 */
#include "engine/app/SceneLoader.h"

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/layout/Layout.h"

namespace engine {
namespace {
struct LoaderState {
    std::vector<std::string> buildList;
    int pendingIndex = -1;
    std::shared_ptr<AsyncSceneLoad> async;
    int asyncIndex = -1;
    std::unique_ptr<Scene> asyncScene;
    bool asyncFailed = false;
};
LoaderState& State() {
    static LoaderState s;
    return s;
}
bool ValidIndex(int index) { return index >= 0 && index < static_cast<int>(State().buildList.size()); }
}  // namespace

void SceneLoader::SetBuildList(std::vector<std::string> names) { State().buildList = std::move(names); }
const std::vector<std::string>& SceneLoader::BuildList() { return State().buildList; }

int SceneLoader::IndexOf(const std::string& name) {
    auto& list = State().buildList;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

void SceneLoader::LoadScene(int buildIndex) {
    if (!ValidIndex(buildIndex)) {
        Log("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    // A later request before the next take replaces this one.
    State().pendingIndex = buildIndex;
}

void SceneLoader::LoadScene(const std::string& name) {
    int index = IndexOf(name);
    if (index < 0) {
        Log("no scene named " + name);
        return;
    }
    LoadScene(index);
}

std::shared_ptr<AsyncSceneLoad> SceneLoader::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<AsyncSceneLoad>();
    if (!ValidIndex(buildIndex)) {
        Log("no scene with build index " + std::to_string(buildIndex));
        // Done at once with progress still 0, so a caller waiting on the handle is not left
        // waiting.
        load->isDone = true;
        return load;
    }
    auto& s = State();
    s.async = load;
    s.asyncIndex = buildIndex;
    // There is one background slot, so a scene built for an earlier load and not yet taken is
    // dropped.
    s.asyncScene.reset();
    s.asyncFailed = false;
    return load;
}

std::shared_ptr<AsyncSceneLoad> SceneLoader::LoadSceneAsync(const std::string& name) {
    return LoadSceneAsync(IndexOf(name));
}

std::unique_ptr<Scene> SceneLoader::TakeReadyScene() {
    auto& s = State();
    if (s.pendingIndex >= 0) {
        int index = s.pendingIndex;
        // Cleared before the build, so a layout that fails is not tried again every frame.
        s.pendingIndex = -1;
        return LoadSceneLayout(s.buildList[index], index);
    }
    if (!s.async) return nullptr;
    // Frame 1 of a background load only reports that it began; frame 2 builds; then
    // it waits at 0.9 for activation, so progress is visible and deterministic headless.
    if (s.async->progress < 0.5f) {
        s.async->progress = 0.5f;
        return nullptr;
    }
    // With activation allowed, the second call builds and returns the scene at once, taking
    // progress from 0.5 through 0.9 to 1. A failed build stops at 0.9 with isDone set.
    if (!s.asyncScene && !s.asyncFailed) {
        s.asyncScene = LoadSceneLayout(s.buildList[s.asyncIndex], s.asyncIndex);
        s.asyncFailed = !s.asyncScene;
        s.async->progress = 0.9f;
    }
    if (s.asyncFailed) {
        s.async->isDone = true;
        s.async.reset();
        return nullptr;
    }
    if (!s.async->allowActivation) return nullptr;
    s.async->progress = 1;
    s.async->isDone = true;
    s.async.reset();
    // The move leaves asyncScene null, ready for the next load.
    return std::move(s.asyncScene);
}

bool SceneLoader::Pending() { return State().pendingIndex >= 0 || State().async != nullptr; }

void SceneLoader::Reset() {
    // The build list is carried over, so indices stay valid after a reset; requests and any
    // waiting scene are dropped.
    auto list = std::move(State().buildList);
    State() = LoaderState{};
    State().buildList = std::move(list);
}

}  // namespace engine
