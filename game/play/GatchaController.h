#pragma once
// The ability draw, run by the script command "가챠출력": rolls a grade (normal, rare,
// unique), picks an unowned ability of it, spins a reel of the ten abilities that stops
// on that one, grants it and jumps to its result scenario ("Gatcha_1" … "Gatcha_10").
//
// Stages, each a routine on this controller: opening (1 s fade-in), lookup, build,
// wind-up, release, speed-up (4 s), flourishes (0, 1.5 or 3 s by grade), slow-down
// (1.5 s), cruise, final approach, landing (1.5 s), closing (1 s fade-out), jump.
// While it runs the scenario engine is held: b_optionMode and b_commanding set.
// Found by others as the scene object "GatchaController"; the reel lives under "GatchaMask".
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Weak.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Routine.h"

namespace engine {
class Scene;
}

namespace game {

class DialogueManager;

class GatchaController : public engine::Behaviour {
public:
    static constexpr int kNormalTop = 80;  // roll 0..80 normal, 81..95 rare, 96..100 unique
    static constexpr int kRareTop = 95;
    static constexpr float kBoxHeight = 100;  // the waiting place above the window is y = 100

    engine::SceneObject* gatchaPanel = nullptr;
    std::string reelBox;  // the template of one reel box: a label and a click channel on its root
    engine::Image* gatchaBox = nullptr;
    engine::Image* highlight = nullptr;
    std::vector<engine::Sprite> gatchaBoxSprite = std::vector<engine::Sprite>(3);  // normal, rare, unique
    std::vector<engine::Sprite> highlightSprite = std::vector<engine::Sprite>(2);  // rare, unique
    std::vector<std::string> normalAbility;
    std::vector<std::string> rareAbility;
    std::vector<std::string> uniqueAbility;
    std::vector<std::string> gatchaData;  // all ten, in reel order
    std::string targetAbility;            // empty until the lookup has chosen
    int targetGrade = 0;                  // 1 to 3; 0 until the lookup has chosen
    engine::Weak<engine::SceneObject> targetBox;
    engine::Weak<engine::SceneObject> switchBox;  // three boxes before the target: the final approach starts there

    // The controller of a scene: its object named "GatchaController" (the active scene by default).
    static GatchaController* Find(engine::Scene* scene = nullptr);
    // The grade of a roll 0..100: 1 normal, 2 rare, 3 unique.
    static int GradeOf(int roll);
    // The result scenario of an ability, or "" for a name outside the table.
    static std::string ResultScenario(const std::string& ability);

    void OnCreate() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "GatchaController"; }

    // The whole draw; the command starts it on the scenario engine and waits for it.
    engine::Routine C_RunGatcha();
    engine::Routine C_OpenGatchaPanel();
    engine::Routine C_GetTargetAbility();
    engine::Routine C_GoGatcha();
    engine::Routine C_CloseGatchaPanel();
    // Test hook: the draw on this controller.
    void TestRunGatcha();

private:
    engine::SceneObject* Mask() const;
    engine::SceneObject* Box(int index) const;
    bool Owned(const std::string& ability) const;
    // Moves the current box (and the next once the current is below the centre), wrapping
    // a box that has left the window back to the waiting place.
    void ReelStep(float speed);
    void MoveNextAndWrap(float dy);
    void SetPanelAlpha(float alpha);
    void AllOwned();
    // The spin's stages, in order, all within C_GoGatcha.
    engine::Routine C_BuildReel();
    engine::Routine C_Release();
    engine::Routine C_Spin();
    engine::Routine C_Approach();
    // The landing's grant, pause, fade-out and jump.
    engine::Routine C_FinishDraw();
    // The glow and the frame of a rare (2) or unique (3) result.
    void ShowGrade(int grade);

    std::vector<engine::Weak<engine::SceneObject>> reel_;
    int gatchaIndex = 0;
    float reelSpeed_ = 0;  // units per second, negative: the reel runs downwards
    engine::RoutineHandle closing_;  // the fade-out after the all-owned case
};

}  // namespace game
