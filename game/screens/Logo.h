#pragma once
// The logo scene: asks for the full 1920 × 1080 screen, plays one of three intro sounds
// at random, fades the logo in, holds it, fades to black and opens the title scene.
#include <vector>

#include "engine/audio/AudioChannel.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Widgets.h"
#include "engine/routine/Routine.h"

namespace game {

class Logo : public engine::Behaviour {
public:
    engine::Image* logoImage = nullptr;
    engine::Image* fadeBoxImage = nullptr;
    engine::AudioChannel* introSpeaker = nullptr;
    std::vector<engine::Clip> introClips;  // the first three are used

    void OnCreate() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "Logo"; }

    engine::Routine C_LogoPlay();
    engine::Routine C_LogoFadeIn(float _targetTime);
    engine::Routine C_LogoFadeOut(float _targetTime);
    engine::Routine C_FadeOut(float _targetTime);

    // The intro clip picked by the last C_LogoPlay (-1 before).
    int PickedIntro() const { return picked_; }

private:
    int picked_ = -1;
};

}  // namespace game
