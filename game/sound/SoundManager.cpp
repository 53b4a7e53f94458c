/*
 * Plays music, effects and voices through channels held by the settings object, which is looked up
 * when this object is created. C_PlayBgm waits while C_StopBgm is fading, then swaps the clip and
 * raises the volume from 0. The fades read the stored music volume when they begin. Voices go
 * through one helper that quiets the three voice speakers first. With no settings object each
 * channel lookup gives null, and the play calls still load their clips but make no sound.
 */
#include "game/sound/SoundManager.h"

#include "engine/base/Log.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/audio/AudioChannel.h"
#include "engine/core/Manager.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/routine/Guards.h"
#include "engine/routine/TimedLoop.h"
#include "engine/store/PreferenceStore.h"
#include "game/state/SettingController.h"

namespace game {
namespace {

using engine::AudioChannel;
using engine::Clip;

constexpr float kFadeTime = 1.0f;
constexpr float kNextFadeTime = 3.0f;
constexpr float kDefaultBgmVolume = 0.5f;

float StoredBgmVolume() { return engine::PreferenceStore::GetFloat("BgmVolume", kDefaultBgmVolume); }

}  // namespace

SoundManager& SoundManager::GetInstance() { return engine::Manager<SoundManager>::Get(); }

void SoundManager::OnCreate() {
    engine::Manager<SoundManager>::SetInstance(this);
    engine::Scene* scene = Object().GetScene();
    if (!scene) return;
    // A panel found by name comes first; it may lack the component, which leaves the pointer null
    // for the wider search below.
    if (engine::SceneObject* panel = scene->Find("SettingPanel")) settingController = panel->GetComponent<SettingController>();
    // The panel is usually hidden while nothing shows it; its channels are still the game's.
    if (!settingController) settingController = scene->FindComponent<SettingController>(false);
}

void SoundManager::Fields(engine::FieldVisitor& v) {
    v.Ref("settingController", settingController);
    v.Field("b_stopping", b_stopping);
    v.Field("nowFileName", nowFileName);
    v.Field("testBgm", testBgm);
    v.Field("testEffect", testEffect);
    v.Field("testVoice", testVoice);
}

// Looked up at each use, not kept, so a fade step that finds no channel is skipped and the fade
// runs on.
AudioChannel* SoundManager::Bgm() const { return settingController ? settingController->bgmSpeaker : nullptr; }
AudioChannel* SoundManager::Effect() const { return settingController ? settingController->effectSpeaker : nullptr; }

Clip SoundManager::GetBgmClip(const std::string& _fileName) {
    Clip clip = engine::ResourceLoader::LoadClip("2_Bgm/" + _fileName);
    if (!clip) engine::Log("BGM사운드 파일을 찾을 수 없습니다.");
    return clip;
}

Clip SoundManager::GetEffectClip(const std::string& _fileName) {
    Clip clip = engine::ResourceLoader::LoadClip("2_EffectSound/" + _fileName);
    if (!clip) engine::Log("이펙트사운드 파일을 찾을 수 없습니다.");
    return clip;
}

engine::Routine SoundManager::C_BgmFadeIn() {
    // Read once, so the fade aims at the level stored when it began; with 0.6 stored, the halfway
    // step sets 0.3.
    float target = StoredBgmVolume();
    BOMNAL_AWAIT(engine::C_TimedLoop(kFadeTime, [this, target](float f) {
        if (AudioChannel* ch = Bgm()) ch->SetVolume(engine::Lerp(0, target, f));
    }));
}

engine::Routine SoundManager::FadeOut(float duration) {
    // From the stored setting, not the channel's present volume.
    float start = StoredBgmVolume();
    BOMNAL_AWAIT(engine::C_TimedLoop(duration, [this, start](float f) {
        if (AudioChannel* ch = Bgm()) ch->SetVolume(engine::Lerp(start, 0, f));
    }));
    if (AudioChannel* ch = Bgm()) ch->Stop();
}

engine::Routine SoundManager::C_BgmFadeOut() { return FadeOut(kFadeTime); }
// Leaves b_stopping alone, as C_BgmFadeOut does; in this class C_StopBgm is what raises it, so
// C_PlayBgm does not wait for this fade.
engine::Routine SoundManager::C_NextBgmFadeOut() { return FadeOut(kNextFadeTime); }

// The name is taken by value because the routine lives on across frames, when the caller's string
// may be gone.
engine::Routine SoundManager::C_PlayBgm(std::string _fileName) {
    if (_fileName == nowFileName) co_return;
    // Recorded before the wait, so a second request for the same track during that wait returns at
    // once instead of starting it twice.
    nowFileName = _fileName;
    while (b_stopping) co_await engine::NextFrame{};
    Clip clip = GetBgmClip(_fileName);
    if (!clip) co_return;
    if (AudioChannel* ch = Bgm()) {
        // Silent before Play, so the track does not burst in at the channel's former volume ahead
        // of the fade's first step.
        ch->SetVolume(0);
        ch->clip = clip;
        ch->Play();
    }
    co_await StartRoutine(C_BgmFadeIn());
}

engine::Routine SoundManager::C_StopBgm() {
    // Raised before the first wait, so a C_PlayBgm started meanwhile holds off until this routine
    // is done with the old track.
    b_stopping = true;
    // Cleared however the fade-out ends, so a stopped one never leaves later music waiting.
    engine::FlagGuard guard{b_stopping};
    co_await StartRoutine(C_BgmFadeOut());
}

void SoundManager::PlayEffect(const std::string& _fileName, bool _loop) {
    // Loaded before the channel is touched, so a missing effect leaves the one now playing alone.
    Clip clip = GetEffectClip(_fileName);
    if (!clip) return;
    if (AudioChannel* ch = Effect()) {
        ch->clip = clip;
        ch->SetLoop(_loop);
        ch->Play();
    }
}

void SoundManager::StopEffect() {
    if (AudioChannel* ch = Effect()) ch->Stop();
}

void SoundManager::PlayVoice(const std::string& folder, const std::string& _fileName, const std::string& missing,
                             AudioChannel* channel) {
    // Every voice request silences all three first, even one whose clip is missing.
    if (settingController) {
        for (AudioChannel* ch : {settingController->jiyooSpeaker, settingController->hannahSpeaker,
                                 settingController->ruliSpeaker})
            if (ch) ch->Stop();
    }
    Clip clip = engine::ResourceLoader::LoadClip(folder + _fileName);
    if (!clip) {
        engine::Log(missing);
        return;
    }
    if (channel) channel->PlayOneShot(clip);
}

void SoundManager::PlayJiyooVoice(const std::string& _fileName) {
    PlayVoice("2_Voice/Jiyoo/", _fileName, "지유보이스 파일을 찾을 수 없습니다.",
              settingController ? settingController->jiyooSpeaker : nullptr);
}

void SoundManager::PlayHannahVoice(const std::string& _fileName) {
    PlayVoice("2_Voice/Hannah/", _fileName, "한나보이스 파일을 찾을 수 없습니다.",
              settingController ? settingController->hannahSpeaker : nullptr);
}

void SoundManager::PlayRuliVoice(const std::string& _fileName) {
    PlayVoice("2_Voice/Ruli/", _fileName, "루리 보이스 파일을 찾을 수 없습니다.",
              settingController ? settingController->ruliSpeaker : nullptr);
}

void SoundManager::StopAllVoice() {
    if (settingController) settingController->StopAllSpeaker();
}

void SoundManager::TestEffect() { PlayEffect(testEffect, false); }
void SoundManager::TestJiyoo() { PlayJiyooVoice(testVoice); }

}  // namespace game
