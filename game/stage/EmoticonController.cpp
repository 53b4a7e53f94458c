/*
 * Wakes the emoticon child of a character on stage, fires the animator trigger that belongs to a
 * Korean emotion name and hides the child after the playing state has run its length. EmoticonPlay
 * starts C_EmoticonPlay as a routine of its own, so its caller does not wait. The order matters:
 * activate, trigger, then measure the state.
 */
#include "game/stage/EmoticonController.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Widgets.h"
#include "game/common/Heroines.h"

namespace game {
namespace {

struct Emotion {
    const char* name;
    const char* trigger;
};

constexpr std::array<Emotion, 7> kEmotions = {{
    {"이펙트", "Effect"},
    {"하트", "Heart"},
    {"분노", "Mad"},
    {"할말없음", "Nothing"},
    {"느낌표", "Point"},
    {"물음표", "Question"},
    {"땀", "Sweat"},
}};

bool IsHeroine(const std::string& stageName) { return HeroineOfStageName(stageName) != nullptr; }

}  // namespace

const char* EmoticonController::TriggerOf(const std::string& _emotion) {
    for (const Emotion& e : kEmotions)
        if (_emotion == e.name) return e.trigger;
    return "";
}

void EmoticonController::EmoticonPlay(std::string _charName, std::string _emotion) {
    StartRoutine(C_EmoticonPlay(std::move(_charName), std::move(_emotion)));
}

engine::Routine EmoticonController::C_EmoticonPlay(std::string _charName, std::string _emotion) {
    engine::Scene* scene = engine::ActiveScene();
    engine::SceneObject* target = scene ? scene->Find(_charName) : nullptr;
    if (!target) co_return;
    engine::SceneObject* emoticon = target->Child(IsHeroine(_charName) ? 1 : 0);
    if (!emoticon) {
        engine::Log(_charName + " 캐릭터에 이모티콘 오브젝트가 없습니다");
        co_return;
    }
    // The character may leave the stage while the sign plays.
    engine::Weak<engine::SceneObject> sign = emoticon->WeakSelf();
    emoticon->SetActive(true);
    co_await engine::NextFrame{};

    // An unknown emotion gives "", whose first character is the terminator: no trigger is fired
    // and the sign stays up for its current state.
    if (const char* trigger = TriggerOf(_emotion); *trigger) {
        co_await engine::EndOfFrame{};
        engine::SceneObject* o = sign.Get();
        engine::Animator* animator = o ? o->GetComponent<engine::Animator>() : nullptr;
        if (animator) animator->SetTrigger(trigger);
    }
    // The length is read only after this wait, since before it the animator could still report the
    // state that preceded the trigger.
    co_await engine::EndOfFrame{};
    engine::SceneObject* o = sign.Get();
    engine::Animator* animator = o ? o->GetComponent<engine::Animator>() : nullptr;
    float length = animator ? animator->CurrentStateLength() : 0;
    // Without an animator the length is 0 and the sign is hidden at once.
    if (length > 0) co_await engine::Seconds{length};
    if (engine::SceneObject* shown = sign.Get()) shown->SetActive(false);
}

}  // namespace game
