#pragma once
// engine/audio/ may include engine/base, engine/assets and engine/core. No engine folder includes upward.
#include <string>
#include <memory>

#include "engine/assets/Assets.h"

namespace engine {

// Where audio channels sound. Each channel has its own voice with one main clip and
// any number of one-shots over it.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual int OpenChannel() = 0;
    virtual void CloseChannel(int channel) = 0;
    virtual void Play(int channel, const Clip& clip, bool loop, float volume) = 0;
    virtual void PlayOneShot(int channel, const Clip& clip, float volume) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual void SetLoop(int channel, bool loop) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // A file on disk changed: it is decoded again at its next play.
    virtual void ForgetFile(const std::string& file) {}
    // Once a frame: a device backend lets its device sleep after a while of silence.
    virtual void EachFrame() {}
};

// Where channels sound: a device backend set by the program, else the App's own
// VirtualAudio (without an App, a logged idle one).
AudioBackend& CurrentAudio();
AudioBackend* WiredAudio();  // null when none is set
void SetCurrentAudio(AudioBackend* backend);

}  // namespace engine
