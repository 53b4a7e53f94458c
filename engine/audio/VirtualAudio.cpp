/*
 * Turns playback into stored end times: starting a clip writes the clock's present time plus the
 * clip's length into the channel's entry, and IsPlaying compares those ends with the time now. No
 * per-frame update is needed, and while the clock stands still a playing channel stays playing.
 * CurrentAudio falls back on an idle instance when no backend is wired.
 */
#include "engine/audio/VirtualAudio.h"

#include <algorithm>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
AudioBackend* g_audio = nullptr;
}

AudioBackend& CurrentAudio() {
    if (g_audio) return *g_audio;
    LogNoInstance("audio backend", "channels made now follow no clock");
    static VirtualAudio idle;
    return idle;
}
AudioBackend* WiredAudio() { return g_audio; }
void SetCurrentAudio(AudioBackend* backend) { g_audio = backend; }

int VirtualAudio::OpenChannel() {
    voices_[next_] = {};
    return next_++;
}

void VirtualAudio::CloseChannel(int channel) { voices_.erase(channel); }

void VirtualAudio::Play(int channel, const Clip& clip, bool loop, float) {
    auto& v = voices_[channel];
    if (!clip) {
        v.playing = false;
        return;
    }
    v.playing = true;
    v.loop = loop;
    v.mainEnd = CurrentClock().Time() + clip->length;
}

void VirtualAudio::PlayOneShot(int channel, const Clip& clip, float) {
    if (!clip) return;
    auto& v = voices_[channel];
    // Overlapping effects keep the latest end: a 3 s clip at time 10 sets 13, and a 1 s clip at
    // time 11 leaves it there.
    v.oneShotEnd = std::max(v.oneShotEnd, CurrentClock().Time() + clip->length);
}

void VirtualAudio::Stop(int channel) {
    auto& v = voices_[channel];
    v.playing = false;
    v.oneShotEnd = 0;
}

void VirtualAudio::SetLoop(int channel, bool loop) { voices_[channel].loop = loop; }

bool VirtualAudio::IsPlaying(int channel) const {
    // Looked up with find, so asking about a closed channel adds no entry.
    auto it = voices_.find(channel);
    if (it == voices_.end()) return false;
    const Voice& v = it->second;
    double now = CurrentClock().Time();
    bool main = v.playing && (v.loop || now < v.mainEnd);
    return main || now < v.oneShotEnd;
}

}  // namespace engine
