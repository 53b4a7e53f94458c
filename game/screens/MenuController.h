#pragma once
// The menu of the title and game scenes: start (the loading circle while the game
// scene loads in the background), the settings and album panels sliding in over a
// darkened screen, and the back key's quit box "PopWindowExit" under "Canvas".
//
// In the game scene an open settings panel or quit box holds the scenario engine
// through its b_optionMode; closing the settings panel in auto mode restarts advance.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Routine.h"

namespace game {

class MenuController : public engine::Behaviour {
public:
    engine::SceneObject* SettingPanel = nullptr;
    engine::SceneObject* albumPanel = nullptr;
    engine::SceneObject* fadeBox = nullptr;
    engine::SceneObject* loadingPanel = nullptr;
    std::vector<engine::Sprite> loadingCircleSprite = std::vector<engine::Sprite>(8);
    engine::Image* loadingCircleImage = nullptr;
    std::string popWindowExit = "PopWindowExit";  // the quit box template
    std::string popWindowTitle;                   // a go-to-title box template; held, never shown
    bool b_isClickedExit = false;
    bool b_isLoadingGame = false;

    // The menu of a scene: its object named "MenuController" (the active scene by default).
    static MenuController* Find(engine::Scene* scene = nullptr);

    void OnStart() override;
    void OnFrame() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "MenuController"; }

    void StartGame();
    void OpenSettingPanel();
    void CloseSettingPanel();
    void OpenAlbumPanel();
    void CloseAlbumPanel();

    engine::Routine C_Open(engine::SceneObject* _object, bool _open);
    engine::Routine C_CloseSettingPanel();
    engine::Routine C_StartGame();
    engine::Routine C_FadeInLoadingCircle();
    engine::Routine C_LoadingCircle();

    // The loading circle's frame now showing (0 before it turns).
    int LoadingFrame() const { return loadingFrame_; }

private:
    int SceneIndex() const;
    void OpenQuitBox();
    void GiveBackTheTitle();

    int loadingFrame_ = 0;
};

}  // namespace game
