/*
 * Finds the black box over the title at start and runs one routine that lowers its alpha to
 * nothing.
 */
#include "game/screens/TitleFadeIn.h"

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/TimedLoop.h"

namespace game {

void TitleFadeIn::Fields(engine::FieldVisitor& v) { v.Ref("fadeBox", fadeBox); }

void TitleFadeIn::OnStart() {
    engine::SceneObject* box = Object().GetScene() ? Object().GetScene()->Find("FadeBox") : nullptr;
    // The lookup by name replaces whatever the field held, even with null; C_FadeIn then ends at
    // once.
    fadeBox = box ? box->GetComponent<engine::Image>() : nullptr;
    if (!fadeBox) engine::Log("TitleFadeIn: the scene has no active \"FadeBox\" with an image; add one over the title");
    StartRoutine(C_FadeIn());
}

engine::Routine TitleFadeIn::C_FadeIn() {
    engine::Image* box = fadeBox;
    if (!box) co_return;
    box->enabled = true;
    // Alpha runs from 1 to 0; a quarter of the way in it is 0.75.
    BOMNAL_AWAIT(engine::C_TimedLoop(
        1.0f, [box](float f) { box->color = {0, 0, 0, engine::Lerp(1, 0, f)}; }, engine::LoopTest::Exclusive));
    box->enabled = false;
}

}  // namespace game
