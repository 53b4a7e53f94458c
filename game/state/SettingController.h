/*
 * Declares the component that joins the settings panel to the preference store and the audio
 * channels. The layout fills the public pointers and looks through Fields, OnCreate then restores
 * the stored values over the layout's, and from then on the OnClick and Adjust methods act as the
 * panel's handlers. The pointers are plain references to widgets and channels that this class
 * neither creates nor deletes.
 */
#pragma once
// The player's settings: advance mode, typing speed, effect mode and the five volumes,
// restored from the preference store at creation; the six audio channels of the game;
// the four mode buttons of the settings panel; the panel's sliders (each stores its
// value at once), its return, title and exit buttons.
#include <string>
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"

namespace game {

class SettingController : public engine::Behaviour {
public:
    // The numbers of both enums are what the store holds under "TextMode" and "EffectMode", so
    // renumbering them would change the meaning of saved settings. 0 is also the default when
    // nothing is stored.
    enum TEXTMODE : int { TOUCHMODE = 0, AUTOMODE = 1 };
    enum EFFECTMODE : int { EFFECTON = 0, EFFECTOFF = 1 };

    // May stay null where the layout binds nothing; the handlers test it before use, as they do
    // the sliders, buttons and speakers below.
    engine::SceneObject* exitPopWindow = nullptr;
    engine::Slider* textSpeedSlider = nullptr;
    engine::Slider* bgmVolumeSlider = nullptr;
    engine::Slider* effectVolumeSlider = nullptr;
    engine::Slider* jiyooVolumeSlider = nullptr;
    engine::Slider* hannahVolumeSlider = nullptr;
    engine::Slider* ruliVolumeSlider = nullptr;
    engine::Button* touchButton = nullptr;
    engine::Button* autoButton = nullptr;
    engine::Button* effectOnButton = nullptr;
    engine::Button* effectOffButton = nullptr;
    // Look 0 is for the button not chosen, look 1 for the chosen one. Fields pads a shorter list
    // back to two.
    std::vector<engine::Sprite> touchSprite = std::vector<engine::Sprite>(2);
    std::vector<engine::Sprite> autoSprite = std::vector<engine::Sprite>(2);
    std::vector<engine::Sprite> effectOnSprite = std::vector<engine::Sprite>(2);
    std::vector<engine::Sprite> effectOffSprite = std::vector<engine::Sprite>(2);
    engine::AudioChannel* bgmSpeaker = nullptr;
    engine::AudioChannel* titleBgmSpeaker = nullptr;
    engine::AudioChannel* effectSpeaker = nullptr;
    engine::AudioChannel* jiyooSpeaker = nullptr;
    engine::AudioChannel* hannahSpeaker = nullptr;
    engine::AudioChannel* ruliSpeaker = nullptr;
    // True for touch mode, false for auto mode. The mode handlers change it only in the game
    // scene; elsewhere just the stored mode changes.
    bool b_ClickMode = true;
    // Runs against the slider, from 0.05 at position 0 down to 0 at position 1.
    float textSpeed = 0;

    void OnCreate() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "SettingController"; }

    void StopAllSpeaker();
    void OnClickTouchMode();
    void OnClickAutoMode();
    void OnClickEffectOn();
    void OnClickEffectOff();

    void AdjustBgmVolume();
    void AdjustEffectVolume();
    void AdjustJiyooVolume();
    void AdjustRuliVolume();
    void AdjustHannahVolume();
    void AdjustTextSpeed();
    void OnClickReturnSettingButton();
    void OnClickReturnAlbumButton();
    void OnClickTitleSettingButton();
    void OnClickExitSettingButton();
    void OnClickExitConfirmButton();
    void OnClickExitCancelButton();

    float BgmVolume() const { return bgmVolume; }
    float EffectVolume() const { return effectVolume; }
    float JiyooVolume() const { return jiyooVolume; }
    float HannahVolume() const { return hannahVolume; }
    float RuliVolume() const { return ruliVolume; }
    int TextMode() const { return textMode; }
    int EffectMode() const { return effectMode; }

private:
    // Needs the volume and mode fields already read from the store.
    void InitSetting();
    void ApplyVolumes();
    bool InGameScene() const;
    std::string SceneName() const;
    void CloseThroughMenu();

    float bgmVolume = 0;
    float effectVolume = 0;
    float jiyooVolume = 0;
    float ruliVolume = 0;
    float hannahVolume = 0;
    int textMode = 0;
    int effectMode = 0;
};

}  // namespace game
