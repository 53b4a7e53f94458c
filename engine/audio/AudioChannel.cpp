/*
 * Forwards sound calls to whichever backend CurrentAudio() returns at that moment, under the id
 * the constructor got from OpenChannel and the destructor gives back.
 */
#include "engine/audio/AudioChannel.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"

namespace engine {

AudioChannel::AudioChannel() : channel_(CurrentAudio().OpenChannel()) {}
AudioChannel::~AudioChannel() { CurrentAudio().CloseChannel(channel_); }

void AudioChannel::SetVolume(float volume) {
    // Clamped before it is stored, so 1.5 reaches the backend as 1.0, here and in later plays.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    CurrentAudio().SetVolume(channel_, volume_);
}

void AudioChannel::SetLoop(bool value) {
    loop = value;
    CurrentAudio().SetLoop(channel_, value);
}

void AudioChannel::Play() { CurrentAudio().Play(channel_, clip, loop, volume_); }
void AudioChannel::PlayOneShot(const Clip& oneShot) {
    lastOneShot_ = oneShot;
    CurrentAudio().PlayOneShot(channel_, oneShot, volume_);
}
void AudioChannel::Stop() { CurrentAudio().Stop(channel_); }
bool AudioChannel::IsPlaying() const { return CurrentAudio().IsPlaying(channel_); }

}  // namespace engine
