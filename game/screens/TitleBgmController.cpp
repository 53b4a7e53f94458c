/*
 * Takes its speaker and clip as fields and starts the title track with the volume already set, so
 * the first sound is at the stored level.
 */
#include "game/screens/TitleBgmController.h"

#include "engine/base/Log.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/store/PreferenceStore.h"

namespace game {

void TitleBgmController::Fields(engine::FieldVisitor& v) {
    v.Ref("titleBgmSpeaker", titleBgmSpeaker);
    v.Field("titleBgm", titleBgm);
}

float TitleBgmController::StoredVolume() {
    using engine::PreferenceStore;
    // With no "TitleBgmVolume" stored and "BgmVolume" at 0.3 this gives 0.3; with neither it gives
    // 0.45.
    return PreferenceStore::GetFloat("TitleBgmVolume", PreferenceStore::GetFloat("BgmVolume", 0.45f));
}

void TitleBgmController::OnStart() {
    if (!titleBgmSpeaker) {
        engine::Log("TitleBgmController: no titleBgmSpeaker; give it the title music channel in the layout");
        return;
    }
    titleBgmSpeaker->SetVolume(StoredVolume());
    titleBgmSpeaker->clip = titleBgm;
    titleBgmSpeaker->Play();
    titleBgmSpeaker->SetLoop(true);
}

}  // namespace game
