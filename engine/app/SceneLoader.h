#pragma once
// Scenes by build index or name, each built from its layout. A load replaces the
// current scene at the end of the frame; a background load builds over frames,
// reports progress and waits for allow-activation before it replaces the scene.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

struct AsyncSceneLoad {
    float progress = 0;          // 0..0.9 while building, 1 when done
    bool allowActivation = true;
    bool isDone = false;
};

class SceneLoader {
public:
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static int IndexOf(const std::string& name);

    static void LoadScene(int buildIndex);
    static void LoadScene(const std::string& name);
    static std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
    static std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(const std::string& name);

    // Called by the app: advances background loads; returns the scene to switch to, if any.
    static std::unique_ptr<Scene> TakeReadyScene();
    static bool Pending();
    static void Reset();
};

}  // namespace engine
