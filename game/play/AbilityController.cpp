/*
 * Shows a short announcement by driving one box, its group's alpha and its label from a single
 * routine. GenerateInfoBox only starts that routine, which then runs over the following frames.
 * The box, group and label are checked for null at each use, so a missing one only drops its part
 * of the effect.
 */
#include "game/play/AbilityController.h"

#include "engine/base/Log.h"
#include "engine/base/Vec.h"
#include "engine/core/Scene.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/render/TextLayout.h"
#include "engine/routine/TimedLoop.h"
#include "game/sound/SoundManager.h"
#include "game/state/SettingController.h"

namespace game {
namespace {

// A missing settings object or speaker counts as silence, so the caller goes on to play its sound.
bool EffectPlaying() {
    SettingController* settings = SoundManager::GetInstance().settingController;
    return settings && settings->effectSpeaker && settings->effectSpeaker->IsPlaying();
}

}  // namespace

AbilityController* AbilityController::Find(engine::Scene* scene) {
    if (!scene) scene = engine::ActiveScene();
    engine::SceneObject* object = scene ? scene->Find("AbilityController") : nullptr;
    return object ? object->GetComponent<AbilityController>() : nullptr;
}

void AbilityController::Fields(engine::FieldVisitor& v) {
    v.Required("abilityInfoBox", abilityInfoBox);
    v.Required("canvasGroup", canvasGroup);
    v.Required("infoBoxText", infoBoxText);
}

void AbilityController::GenerateInfoBox(std::string _ability) { StartRoutine(C_GenerateInfoBox(std::move(_ability))); }

void AbilityController::TestAbility() { GenerateInfoBox("강골"); }

// The name is taken by value because the routine goes on after its caller has returned.
engine::Routine AbilityController::C_GenerateInfoBox(std::string _ability) {
    if (abilityInfoBox) abilityInfoBox->SetActive(true);
    if (infoBoxText) infoBoxText->SetText("");
    BOMNAL_AWAIT(engine::C_TimedLoop(kFadeTime, [this](float f) {
        if (canvasGroup) canvasGroup->alpha = engine::Lerp(0, 1, f);
    }));

    const std::string message = _ability + kSuffix;
    // An effect already playing is not cut off; the typing sound is left out instead.
    if (!EffectPlaying()) SoundManager::GetInstance().PlayEffect(kSound, false);
    for (size_t i = 0; i < message.size();) {
        // Steps by whole UTF-8 characters, since part of one would be invalid text: "강골" is six
        // bytes but two steps, and with the suffix the message takes 13 steps of 0.01 seconds.
        size_t length = std::min(engine::Utf8Length(static_cast<unsigned char>(message[i])), message.size() - i);
        if (infoBoxText) infoBoxText->SetText(infoBoxText->Text() + message.substr(i, length));
        i += length;
        co_await engine::Seconds{kLetterTime};
    }

    co_await engine::Seconds{kHoldTime};
    BOMNAL_AWAIT(engine::C_TimedLoop(kFadeTime, [this](float f) {
        if (canvasGroup) canvasGroup->alpha = engine::Lerp(1, 0, f);
    }));
    if (abilityInfoBox) abilityInfoBox->SetActive(false);
}

}  // namespace game
