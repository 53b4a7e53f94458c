/*
 * Music is offered as routines because its fades take many frames, while effects and voices are
 * plain calls that start the sound and return.
 */
#pragma once
// Music with one-second fades, sound effects and the heroines' voices, all played
// through the settings object's channels so the panel's volumes apply directly.
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/Behaviour.h"
#include "engine/routine/Routine.h"

namespace engine {
class AudioChannel;
}

namespace game {

class SettingController;

class SoundManager : public engine::Behaviour {
public:
    static SoundManager& GetInstance();

    engine::Routine C_PlayBgm(std::string _fileName);
    engine::Routine C_StopBgm();
    // The slower fade: three seconds against one for C_BgmFadeOut.
    engine::Routine C_NextBgmFadeOut();
    engine::Routine C_BgmFadeIn();
    engine::Routine C_BgmFadeOut();

    void PlayEffect(const std::string& _fileName, bool _loop);
    void StopEffect();
    void PlayJiyooVoice(const std::string& _fileName);
    void PlayHannahVoice(const std::string& _fileName);
    void PlayRuliVoice(const std::string& _fileName);
    void StopAllVoice();

    engine::Clip GetBgmClip(const std::string& _fileName);
    engine::Clip GetEffectClip(const std::string& _fileName);

    void TestEffect();
    void TestJiyoo();

    // May stay null when the scene has none; playing then makes no sound.
    SettingController* settingController = nullptr;
    // True while C_StopBgm runs; C_PlayBgm checks it frame by frame and starts its track only once
    // it is false.
    bool b_stopping = false;
    // The track last passed to C_PlayBgm, set before its clip is loaded; asking for the same name
    // again does nothing.
    std::string nowFileName;
    std::string testBgm;
    std::string testEffect;
    std::string testVoice;

    void OnCreate() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "SoundManager"; }

private:
    engine::AudioChannel* Bgm() const;
    engine::AudioChannel* Effect() const;
    void PlayVoice(const std::string& folder, const std::string& _fileName, const std::string& missing,
                   engine::AudioChannel* channel);
    engine::Routine FadeOut(float duration);
};

}  // namespace game
