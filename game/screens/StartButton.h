#pragma once
// The title's start button: its new-game look while no progress is saved ("NowScene"
// absent or "StartScene"), its continue look otherwise. Both start the same game.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"

namespace game {

class StartButton : public engine::Behaviour {
public:
    engine::SceneObject* startButton = nullptr;
    // The button's state sprites: [0] highlighted, [1] pressed, [2] disabled.
    std::vector<engine::Sprite> spriteState = std::vector<engine::Sprite>(3);
    engine::Sprite startSprite;
    engine::Sprite startSprite2;
    engine::Sprite continueSprite;
    engine::Sprite continueSprite2;

    void OnStart() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "StartButton"; }
};

}  // namespace game
