#include "game/play/Gatcha.h"

#include "engine/audio/AudioChannel.h"
#include "engine/core/SceneObject.h"
#include "engine/layout/FieldVisitor.h"
#include "game/sound/SoundManager.h"
#include "game/state/SettingController.h"

namespace game {
namespace {
// Above this the box is back at its waiting place (y = 100) and may click again.
constexpr float kRearmY = 98;
}  // namespace

void Gatcha::Fields(engine::FieldVisitor& v) { v.Field("touch", touch); }

void Gatcha::OnCreate() {
    au = Object().GetComponent<engine::AudioChannel>();
    SettingController* settings = SoundManager::GetInstance().settingController;
    if (au && settings && settings->effectSpeaker) au->SetVolume(settings->effectSpeaker->Volume());
}

void Gatcha::OnFrame() {
    const float y = Object().localPosition.y;
    if (y <= 0 && !touch) {
        touch = true;
        if (au) au->Play();
    }
    if (y > kRearmY) touch = false;
}

}  // namespace game
