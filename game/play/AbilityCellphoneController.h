#pragma once
// The ability phone: slides up from below the screen with one box per owned ability and
// down again. While it is up it holds the scenario engine through b_optionMode, and it
// refuses to open while anything else holds that flag.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Routine.h"

namespace engine {
class Scene;
}

namespace game {

class DataManager;
class DialogueManager;

class AbilityCellphoneController : public engine::Behaviour {
public:
    static constexpr float kShownY = 0;
    static constexpr float kHiddenY = -1080;
    static constexpr float kSlideTime = 0.3f;
    static constexpr float kAutoDelay = 0.5f;
    static constexpr float kAutoTime = 1.5f;

    DialogueManager* dialogueManger = nullptr;  // spelling kept: the layout field's name
    DataManager* dataManager = nullptr;
    engine::SceneObject* abilityCellphone = nullptr;
    engine::SceneObject* screen = nullptr;
    std::string abilityBox;  // the template of one ability box; child 0 carries its label

    void OnCreate() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "AbilityCellphoneController"; }

    // Bound to the phone button and to the phone's close button.
    void OpenCellphone();
    void CloseCellphone();

    // The phone controller of a scene (the active scene by default).
    static AbilityCellphoneController* Find(engine::Scene* scene = nullptr);

    engine::Routine C_OpenAbilityCellphone(bool _open);
    engine::Routine C_SetAbility();
    engine::Routine C_ClearAll();

    // True from the start of an opening that was not refused until the phone has closed;
    // a close without an open phone, or during a close, does nothing.
    bool IsOpen() const { return open_; }

private:
    engine::Routine C_Slide(float from, float to);

    bool open_ = false;
    bool closing_ = false;
};

}  // namespace game
