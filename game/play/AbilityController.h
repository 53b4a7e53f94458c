#pragma once
// The ability info box: announces an ability that a choice has just granted. It fades
// in, types "<ability> 특성을 얻었습니다." letter by letter with a sound, holds two
// seconds and fades out. Found by others as the scene object "AbilityController".
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Routine.h"

namespace engine {
class Scene;
}

namespace game {

class AbilityController : public engine::Behaviour {
public:
    static constexpr float kFadeTime = 0.3f;
    static constexpr float kLetterTime = 0.01f;
    static constexpr float kHoldTime = 2.0f;
    static constexpr const char* kSuffix = " 특성을 얻었습니다.";
    static constexpr const char* kSound = "sound_effect_23";

    engine::SceneObject* abilityInfoBox = nullptr;
    engine::Group* canvasGroup = nullptr;
    engine::TextLabel* infoBoxText = nullptr;

    // The controller of a scene: its object named "AbilityController" (the active scene by default).
    static AbilityController* Find(engine::Scene* scene = nullptr);

    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "AbilityController"; }

    // Started by choice resolution on this controller and not waited for.
    engine::Routine C_GenerateInfoBox(std::string _ability);
    void GenerateInfoBox(std::string _ability);
    // Test hook: the info box for "강골".
    void TestAbility();
};

}  // namespace game
