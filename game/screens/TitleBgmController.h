#pragma once
// The title music: starts looping before the title's first frame at the stored title
// music volume.
#include "engine/audio/AudioChannel.h"
#include "engine/core/Behaviour.h"

namespace game {

class TitleBgmController : public engine::Behaviour {
public:
    engine::AudioChannel* titleBgmSpeaker = nullptr;
    engine::Clip titleBgm;

    void OnStart() override;
    void Fields(engine::FieldVisitor& v) override;
    const char* ClassName() const override { return "TitleBgmController"; }

    // "TitleBgmVolume"; before the music slider has ever written it, the music setting
    // ("BgmVolume", or its default), so a first start is not silent.
    static float StoredVolume();
};

}  // namespace game
