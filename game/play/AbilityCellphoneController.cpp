/*
 * Opens and closes a sliding panel and fills it with one box per owned ability. Both taps start
 * the same routine: opening takes b_optionMode, builds the boxes and slides up; closing slides
 * down, destroys the boxes, gives the flag back and may resume automatic play. The flag is shared
 * with the scenario engine, while open_ and closing_ tell this phone's own hold from another's.
 */
#include "game/play/AbilityCellphoneController.h"

#include "engine/base/Log.h"
#include "engine/base/Vec.h"
#include "engine/core/Scene.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/TimedLoop.h"
#include "game/scenario/DialogueManager.h"
#include "game/sound/SoundManager.h"
#include "game/state/DataManager.h"
#include "game/state/SettingController.h"

namespace game {

void AbilityCellphoneController::Fields(engine::FieldVisitor& v) {
    v.Required("dialogueManger", dialogueManger);
    v.Ref("dataManager", dataManager);
    v.Required("abilityCellphone", abilityCellphone);
    v.Required("screen", screen);
    v.Field("abilityBox", abilityBox);
}

void AbilityCellphoneController::OnCreate() {
    if (abilityBox.empty()) engine::Log("AbilityCellphoneController: the layout must set abilityBox");
}

AbilityCellphoneController* AbilityCellphoneController::Find(engine::Scene* scene) {
    if (!scene) scene = engine::ActiveScene();
    return scene ? scene->FindComponent<AbilityCellphoneController>() : nullptr;
}

void AbilityCellphoneController::OpenCellphone() { StartRoutine(C_OpenAbilityCellphone(true)); }

void AbilityCellphoneController::CloseCellphone() { StartRoutine(C_OpenAbilityCellphone(false)); }

engine::Routine AbilityCellphoneController::C_Slide(float from, float to) {
    // Opening moves the height from -1080 to 0 over 0.3 seconds and closing moves it back; x and z
    // are set to 0 throughout.
    BOMNAL_AWAIT(engine::C_TimedLoop(
        kSlideTime,
        [this, from, to](float f) {
            if (abilityCellphone) abilityCellphone->localPosition = {0, engine::Lerp(from, to, f), 0};
        },
        engine::LoopTest::Exclusive));
}

engine::Routine AbilityCellphoneController::C_OpenAbilityCellphone(bool _open) {
    if (!dialogueManger) co_return;
    if (_open) {
        // Anything that owns the screen (a choice list, the draw, a menu, the phone itself) wins.
        if (dialogueManger->b_optionMode) co_return;
        // Taken before the first wait, so a second tap during the slide is refused by the test
        // above.
        dialogueManger->b_optionMode = true;
        open_ = true;
        co_await C_SetAbility();
        co_await C_Slide(kHiddenY, kShownY);
        co_return;
    }

    // A second tap on the close button while the phone slides away would throw it back up.
    if (!open_ || closing_) co_return;
    closing_ = true;
    co_await C_Slide(kShownY, kHiddenY);
    co_await C_ClearAll();
    // Released only after the clearing, so a new opening cannot add boxes while the old ones are
    // still being removed.
    dialogueManger->b_optionMode = false;
    open_ = false;
    closing_ = false;
    SettingController* settings = SoundManager::GetInstance().settingController;
    // In click mode, or without settings, the routine ends here and automatic play is not started.
    if (!settings || settings->b_ClickMode) co_return;
    co_await engine::Seconds{kAutoDelay};
    StartRoutine(dialogueManger->C_AutoMode(kAutoTime));
}

engine::Routine AbilityCellphoneController::C_SetAbility() {
    engine::Scene* scene = Object().GetScene();
    if (!dataManager) dataManager = &DataManager::GetInstance();
    if (scene && screen) {
        for (const std::string& name : dataManager->ability) {
            engine::SceneObject* box = scene->Instantiate(abilityBox, *screen);
            if (!box) {
                engine::Log("AbilityCellphoneController: no template named " + abilityBox);
                // The template is the same for each name, so going on would only repeat this log
                // line.
                break;
            }
            engine::SceneObject* first = box->Child(0);
            if (auto* label = first ? first->GetComponent<engine::TextLabel>() : nullptr) label->SetText(name);
        }
    }
    co_await engine::NextFrame{};
}

engine::Routine AbilityCellphoneController::C_ClearAll() {
    // Counted once up front, because the child count falls as boxes leave. With three boxes the
    // loop makes three rounds, each destroying the first box not yet marked and then waiting a
    // frame.
    const int count = screen ? screen->ChildCount() : 0;
    for (int i = 0; i < count; ++i) {
        // A box already on its way out still counts as the first child until the frame ends.
        if (!screen) break;
        for (int k = 0; k < screen->ChildCount(); ++k) {
            engine::SceneObject* child = screen->Child(k);
            if (!child->IsDestroyPending()) {
                child->Destroy();
                break;
            }
        }
        co_await engine::NextFrame{};
    }
}

}  // namespace game
