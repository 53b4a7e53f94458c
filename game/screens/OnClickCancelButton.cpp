/*
 * Closes the quit box on the first tap and lifts the one block that the current scene keeps while
 * the box is open, chosen by the scene's build index.
 */
#include "game/screens/OnClickCancelButton.h"

#include "engine/core/Scene.h"
#include "engine/layout/FieldVisitor.h"
#include "game/scenario/DialogueManager.h"
#include "game/screens/MenuController.h"

namespace game {

void OnClickCancelButton::Fields(engine::FieldVisitor& v) { v.Field("b_clicked", b_clicked); }

void OnClickCancelButton::OnClickCancel() {
    if (b_clicked) return;
    b_clicked = true;
    engine::Scene* scene = Object().GetScene();
    if (!scene) return;
    if (scene->BuildIndex() == 2) {
        // A missing manager is passed over, and the box still closes below.
        if (DialogueManager* dialogue = DialogueManager::Find(scene)) dialogue->b_optionMode = false;
    } else if (scene->BuildIndex() == 1) {
        if (MenuController* menu = MenuController::Find(scene)) menu->b_isClickedExit = false;
    } else {
        return;
    }
    if (engine::SceneObject* box = scene->Find("PopWindowExit")) box->Destroy();
}

}  // namespace game
