/*
 * Moves each setting between the preference store, the panel's widgets and the running game.
 * OnCreate reads the store into the fields, places the sliders silently, runs the handlers of the
 * stored modes and hands the volumes to the channels. Later changes go the other way: a handler
 * takes the new value from its slider or button, stores it and applies it. Closing the panel and
 * typing text belong to MenuController and DialogueManager, both looked up in this object's own
 * scene.
 */
#include "game/state/SettingController.h"

#include "engine/app/Application.h"
#include "engine/app/SceneLoader.h"
#include "engine/base/Log.h"
#include "engine/core/Scene.h"
#include "engine/layout/FieldVisitor.h"
#include "engine/store/PreferenceStore.h"
#include "game/scenario/DialogueManager.h"
#include "game/screens/MenuController.h"
#include "game/state/DataManager.h"

namespace game {
namespace {
using engine::PreferenceStore;

// Index 0 is the look of a button that is not chosen, index 1 that of the chosen one. An unbound
// button, a short list or a button without an Image is skipped, so the mode handlers can run where
// the panel is only partly bound.
void Show(engine::Button* button, const std::vector<engine::Sprite>& looks, size_t index) {
    if (!button || index >= looks.size()) return;
    if (auto* image = button->Object().GetComponent<engine::Image>()) image->sprite = looks[index];
}

// Restoring only moves a slider; it must not run the panel's store-on-change handlers.
void Place(engine::Slider* slider, float value) {
    if (slider) slider->SetValueWithoutNotify(value);
}

// A channel that the layout leaves unbound is skipped; the callers rely on this instead of testing
// each speaker.
void Volume(engine::AudioChannel* channel, float value) {
    if (channel) channel->SetVolume(value);
}

float ValueOf(const engine::Slider* slider) { return slider ? slider->Value() : 0; }

// A volume slider's handler: store the value at once and give it to the channel.
void StoreVolume(const engine::Slider* slider, const char* key, engine::AudioChannel* channel) {
    // Without a slider there is no value to take, so both the stored volume and the channel keep
    // what they had.
    if (!slider) {
        engine::Log(std::string("SettingController: no slider for \"") + key + "\"; bind it in the layout");
        return;
    }
    PreferenceStore::SetFloat(key, slider->Value());
    Volume(channel, slider->Value());
}
}  // namespace

void SettingController::Fields(engine::FieldVisitor& v) {
    v.Ref("exitPopWindow", exitPopWindow);
    v.Ref("textSpeedSlider", textSpeedSlider);
    v.Ref("bgmVolumeSlider", bgmVolumeSlider);
    v.Ref("effectVolumeSlider", effectVolumeSlider);
    v.Ref("jiyooVolumeSlider", jiyooVolumeSlider);
    v.Ref("hannahVolumeSlider", hannahVolumeSlider);
    v.Ref("ruliVolumeSlider", ruliVolumeSlider);
    v.Ref("touchButton", touchButton);
    v.Ref("autoButton", autoButton);
    v.Ref("effectOnButton", effectOnButton);
    v.Ref("effectOffButton", effectOffButton);
    v.Field("touchSprite", touchSprite);
    v.Field("autoSprite", autoSprite);
    v.Field("effectOnSprite", effectOnSprite);
    v.Field("effectOffSprite", effectOffSprite);
    v.Ref("bgmSpeaker", bgmSpeaker);
    v.Ref("titleBgmSpeaker", titleBgmSpeaker);
    v.Ref("effectSpeaker", effectSpeaker);
    v.Ref("jiyooSpeaker", jiyooSpeaker);
    v.Ref("hannahSpeaker", hannahSpeaker);
    v.Ref("ruliSpeaker", ruliSpeaker);
    v.Field("b_ClickMode", b_ClickMode);
    v.Field("textSpeed", textSpeed);
    v.Field("bgmVolume", bgmVolume);
    v.Field("effectVolume", effectVolume);
    v.Field("jiyooVolume", jiyooVolume);
    v.Field("ruliVolume", ruliVolume);
    v.Field("hannahVolume", hannahVolume);
    v.Field("textMode", textMode);
    v.Field("effectMode", effectMode);
    // A layout may give fewer looks than the two every button needs.
    for (auto* looks : {&touchSprite, &autoSprite, &effectOnSprite, &effectOffSprite})
        if (looks->size() < 2) looks->resize(2);
}

void SettingController::OnCreate() {
    // Surviving scene loads is only asked for where an object named "SettingController"
    // exists; the engine keeps every object with its scene and no scene has one.
    textSpeed = PreferenceStore::GetFloat("TextSpeed", 0.01f);
    jiyooVolume = PreferenceStore::GetFloat("JiyooVolume", 1);
    ruliVolume = PreferenceStore::GetFloat("RuliVolume", 1);
    hannahVolume = PreferenceStore::GetFloat("HannahVolume", 1);
    effectVolume = PreferenceStore::GetFloat("EffectVolume", 0.45f);
    bgmVolume = PreferenceStore::GetFloat("BgmVolume", 0.45f);
    // Both modes have to be in their fields before InitSetting, because the handlers it runs write
    // the same keys back to the store.
    effectMode = PreferenceStore::GetInt("EffectMode", 0);
    textMode = PreferenceStore::GetInt("TextMode", 0);
    // InitSetting and ApplyVolumes work from the fields read above, so they must stay after the
    // reads.
    InitSetting();
    ApplyVolumes();
}

void SettingController::InitSetting() {
    // The slider's position has its own key, apart from the "TextSpeed" value computed from it, so
    // it comes from the store and not from a field.
    Place(textSpeedSlider, PreferenceStore::GetFloat("TextSliderValue", 0.5f));
    Place(jiyooVolumeSlider, jiyooVolume);
    Place(ruliVolumeSlider, ruliVolume);
    Place(hannahVolumeSlider, hannahVolume);
    Place(bgmVolumeSlider, bgmVolume);
    Place(effectVolumeSlider, effectVolume);
    // The click handlers are reused to set the button looks; storing the mode again changes
    // nothing. A stored number that is neither 0 nor 1 runs no handler and leaves the looks as the
    // layout gave them.
    if (effectMode == EFFECTOFF) OnClickEffectOff();
    else if (effectMode == EFFECTON) OnClickEffectOn();
    // More than looks in the game scene: a restored auto mode starts its advance routine here,
    // during creation, and a restored touch mode sets b_ClickMode.
    if (textMode == TOUCHMODE) OnClickTouchMode();
    else if (textMode == AUTOMODE) OnClickAutoMode();
}

// The sliders are restored without their handlers, so the channels get the restored
// volumes here; the title music follows the music volume.
void SettingController::ApplyVolumes() {
    Volume(bgmSpeaker, bgmVolume);
    Volume(titleBgmSpeaker, bgmVolume);
    Volume(effectSpeaker, effectVolume);
    Volume(jiyooSpeaker, jiyooVolume);
    Volume(hannahSpeaker, hannahVolume);
    Volume(ruliSpeaker, ruliVolume);
}

// Its own scene: at creation the scene being loaded is not the active one yet.
bool SettingController::InGameScene() const {
    engine::Scene* scene = Object().GetScene();
    // An object without a scene counts as outside the game, so the mode buttons then change only
    // the looks and the stored mode.
    return scene && scene->BuildIndex() == 2;
}

// Stops just these three channels; music and effects play on.
void SettingController::StopAllSpeaker() {
    if (jiyooSpeaker) jiyooSpeaker->Stop();
    if (ruliSpeaker) ruliSpeaker->Stop();
    if (hannahSpeaker) hannahSpeaker->Stop();
}

void SettingController::OnClickTouchMode() {
    if (InGameScene()) {
        // StopAllRoutines ends whatever this object has started, so a routine that must outlive a
        // switch to touch mode has to be started on another object.
        b_ClickMode = true;
        // The auto-advance timer that choosing auto mode started runs on this object.
        StopAllRoutines();
    }
    // Both buttons go back to look 0 before the chosen one gets look 1, so the result does not
    // depend on which mode was shown before. The other mode handlers follow the same pattern.
    Show(touchButton, touchSprite, 0);
    Show(autoButton, autoSprite, 0);
    PreferenceStore::SetInt("TextMode", TOUCHMODE);
    Show(touchButton, touchSprite, 1);
}

void SettingController::OnClickAutoMode() {
    if (InGameScene()) {
        b_ClickMode = false;
        // Started on this object so that OnClickTouchMode can stop it. With no DialogueManager in
        // the scene no routine starts, but the mode is still stored below.
        if (DialogueManager* dialogue = DialogueManager::Find(Object().GetScene())) StartRoutine(dialogue->C_AutoMode(1.5f));
    }
    Show(touchButton, touchSprite, 0);
    Show(autoButton, autoSprite, 0);
    PreferenceStore::SetInt("TextMode", AUTOMODE);
    Show(autoButton, autoSprite, 1);
}

void SettingController::OnClickEffectOn() {
    Show(effectOffButton, effectOffSprite, 0);
    Show(effectOnButton, effectOnSprite, 0);
    PreferenceStore::SetInt("EffectMode", EFFECTON);
    Show(effectOnButton, effectOnSprite, 1);
}

void SettingController::OnClickEffectOff() {
    Show(effectOffButton, effectOffSprite, 0);
    Show(effectOnButton, effectOnSprite, 0);
    PreferenceStore::SetInt("EffectMode", EFFECTOFF);
    Show(effectOffButton, effectOffSprite, 1);
}

// ---- the panel's sliders and buttons

// The one music slider drives the game music and the title music alike.
void SettingController::AdjustBgmVolume() {
    StoreVolume(bgmVolumeSlider, "BgmVolume", bgmSpeaker);
    // Each call stores its key even when its speaker is unbound, so the slider works in a scene
    // that has only one of the two.
    StoreVolume(bgmVolumeSlider, "TitleBgmVolume", titleBgmSpeaker);
}

void SettingController::AdjustEffectVolume() { StoreVolume(effectVolumeSlider, "EffectVolume", effectSpeaker); }
void SettingController::AdjustJiyooVolume() { StoreVolume(jiyooVolumeSlider, "JiyooVolume", jiyooSpeaker); }
void SettingController::AdjustHannahVolume() { StoreVolume(hannahVolumeSlider, "HannahVolume", hannahSpeaker); }
void SettingController::AdjustRuliVolume() { StoreVolume(ruliVolumeSlider, "RuliVolume", ruliSpeaker); }

void SettingController::AdjustTextSpeed() {
    const float v = ValueOf(textSpeedSlider);
    // The further the slider, the smaller the value: position 0 gives 0.05, 0.5 gives 0.025 and 1
    // gives 0.
    textSpeed = 0.05f - v * 0.05f;
    PreferenceStore::SetFloat("TextSliderValue", v);
    PreferenceStore::SetFloat("TextSpeed", textSpeed);
    // A running dialogue takes the new speed at once; in other scenes it reaches only the field
    // and the store.
    if (SceneName() == "02_GameScene")
        if (DialogueManager* dialogue = DialogueManager::Find(Object().GetScene())) dialogue->typingSpeed = textSpeed;
}

std::string SettingController::SceneName() const {
    engine::Scene* scene = Object().GetScene();
    // The empty name matches neither scene name compared in this class.
    return scene ? scene->Name() : std::string();
}

void SettingController::CloseThroughMenu() {
    MenuController* menu = MenuController::Find(Object().GetScene());
    if (!menu) {
        engine::Log("SettingController: no \"MenuController\" in the scene to close the settings panel");
        return;
    }
    // Runs on the menu and not on this object, so the StopAllRoutines of touch mode does not cut
    // the closing short.
    menu->StartRoutine(menu->C_CloseSettingPanel());
}

void SettingController::OnClickReturnSettingButton() { CloseThroughMenu(); }
void SettingController::OnClickReturnAlbumButton() { CloseThroughMenu(); }

void SettingController::OnClickTitleSettingButton() {
    // Already on the title, so there is neither a save nor a reload.
    if (SceneName() == "01_TitleScene") {
        engine::Log("현재 같은씬 입니다");
        return;
    }
    // Must come before the load, while this scene's progress is still there to store. SaveData
    // returns without writing if progress was never loaded, is being reset or writes are held; the
    // title loads in any case.
    DataManager::GetInstance().SaveData();
    engine::SceneLoader::LoadScene("01_TitleScene");
}

void SettingController::OnClickExitSettingButton() {
    if (exitPopWindow) exitPopWindow->SetActive(true);
}

// No save is made here because DataManager saves in its own OnQuit.
void SettingController::OnClickExitConfirmButton() { engine::Application::Quit(); }

void SettingController::OnClickExitCancelButton() {
    if (exitPopWindow) exitPopWindow->SetActive(false);
}

}  // namespace game
