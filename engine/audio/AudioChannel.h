#pragma once
#include "engine/assets/Assets.h"
#include "engine/core/Component.h"

namespace engine {

// One sound source: a clip, a loop flag, a volume 0..1. A one-shot plays over the
// channel without replacing its clip and counts as playing.
class AudioChannel : public Component {
public:
    AudioChannel();
    ~AudioChannel() override;

    Clip clip;
    bool loop = false;

    float Volume() const { return volume_; }
    void SetVolume(float volume);
    void SetLoop(bool value);

    void Play();
    void PlayOneShot(const Clip& oneShot);
    void Stop();
    bool IsPlaying() const;
    // The clip the last one-shot played, for checks on what was heard.
    const Clip& LastOneShot() const { return lastOneShot_; }

private:
    int channel_;
    Clip lastOneShot_;
    float volume_ = 1;
};

}  // namespace engine
