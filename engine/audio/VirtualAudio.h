#pragma once
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

// Plays nothing, but a channel counts as playing for exactly its clip's length on the
// app clock, so waits on voices and effects behave as with real sound.
class VirtualAudio : public AudioBackend {
public:
    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, const Clip& clip, bool loop, float volume) override;
    void PlayOneShot(int channel, const Clip& clip, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override {}
    void SetLoop(int channel, bool loop) override;
    bool IsPlaying(int channel) const override;

private:
    struct Voice {
        bool playing = false;
        bool loop = false;
        double mainEnd = 0;
        double oneShotEnd = 0;
    };
    std::map<int, Voice> voices_;
    int next_ = 1;
};

}  // namespace engine
