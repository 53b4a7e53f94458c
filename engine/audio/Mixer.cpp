/*
 * Sums the sounding channels into 16-bit stereo whenever the audio device asks for more. The game
 * thread edits channels_ under the device's lock; the device's thread enters through Callback,
 * which SDL runs with that lock held, and reads the same channels in Mix. A channel sounds while
 * its clip pointer is set, so ending a sound means clearing it. The clips are borrowed: their
 * owner must take them off the channels, with Forget or Close, before freeing them.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>

namespace engine {

bool Mixer::Open(std::string& error) {
    if (device_) return true;
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    // 2048 frames: about 46 ms, short enough for effects and half the wake-ups of the
    // mixing thread while the game waits.
    want.samples = 2048;
    want.callback = &Mixer::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (!device_) {
        error = SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Mixer::Close() {
    // Cleared even when there is no device, so that a later Play does not reopen one that was put
    // to sleep.
    asleep_ = false;
    if (!device_) return;
    SDL_CloseAudioDevice(device_);  // waits for the mixing thread to end
    device_ = 0;
    for (auto& c : channels_) c.clip = nullptr;
}

bool Mixer::AnySounding() const {
    Lock lock(device_);
    for (auto& c : channels_)
        if (c.clip) return true;
    return false;
}

void Mixer::Sleep() {
    // AnySounding has let go of the lock by the time it returns, so the device is not closed while
    // locked. Volumes stay in channels_ and still hold after waking.
    if (!device_ || AnySounding()) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
    asleep_ = true;
}

void Mixer::Callback(void* mixer, Uint8* stream, int bytes) {
    static_cast<Mixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream),
                                    bytes / static_cast<int>(sizeof(int16_t) * kMixChannels));
}

int Mixer::AllocateChannels(int count) {
    Lock lock(device_);
    if (count > static_cast<int>(channels_.size())) channels_.resize(static_cast<size_t>(count));
    return static_cast<int>(channels_.size());
}

void Mixer::SetVolume(int channel, int volume) {
    Lock lock(device_);
    if (Valid(channel)) channels_[static_cast<size_t>(channel)].volume = std::clamp(volume, 0, kMaxVolume);
}

bool Mixer::Play(int channel, const SoundClip* clip, int loops) {
    if (!clip) return false;
    // Reopened before the Lock below is made: Lock keeps the device id it is given, and with the
    // sleeping mixer's 0 it would lock nothing.
    if (asleep_) {
        std::string error;
        if (!Open(error)) return false;  // nothing is marked sounding that could not sound
        asleep_ = false;
    }
    Lock lock(device_);
    if (!Valid(channel)) return false;
    Channel& c = channels_[static_cast<size_t>(channel)];
    // An empty clip has nothing to sound, and looping it would never advance.
    c.clip = clip->Frames() > 0 ? clip : nullptr;
    c.position = 0;
    c.loops = loops;
    c.expire = -1;
    return true;
}

bool Mixer::Playing(int channel) const {
    Lock lock(device_);
    return Valid(channel) && channels_[static_cast<size_t>(channel)].clip;
}

void Mixer::Halt(int channel) {
    Lock lock(device_);
    if (channel < 0) {
        for (auto& c : channels_) c.clip = nullptr;
    } else if (Valid(channel)) {
        channels_[static_cast<size_t>(channel)].clip = nullptr;
    }
}

void Mixer::Expire(int channel, int ms) {
    Lock lock(device_);
    if (!Valid(channel)) return;
    // Milliseconds to frames, multiplied in 64 bits so a long time cannot overflow: 500 ms is half
    // of kMixRate. Zero or less silences the channel at the next mix.
    channels_[static_cast<size_t>(channel)].expire = static_cast<int64_t>(std::max(ms, 0)) * kMixRate / 1000;
}

const SoundClip* Mixer::ClipOn(int channel) const {
    Lock lock(device_);
    return Valid(channel) ? channels_[static_cast<size_t>(channel)].clip : nullptr;
}

void Mixer::Forget(const SoundClip* clip) {
    Lock lock(device_);
    for (auto& c : channels_)
        if (c.clip == clip) c.clip = nullptr;
}

void Mixer::MixChannel(Channel& c, int32_t* sum, int frames) {
    int done = 0;
    while (done < frames && c.clip) {
        if (c.expire == 0) {
            c.clip = nullptr;
            break;
        }
        // position is below Frames() here and expire is not 0, so take is at least 1 and the loop
        // advances. A 300-frame clip with loops 1 gives a 512-frame block 300 frames, restarts
        // with loops 0 and gives 212 more; the next block plays the last 88 and clears the clip.
        size_t left = c.clip->Frames() - c.position;
        size_t take = std::min(static_cast<size_t>(frames - done), left);
        if (c.expire > 0) take = std::min(take, static_cast<size_t>(c.expire));
        const int16_t* in = c.clip->samples.data() + c.position * kMixChannels;
        int32_t* at = sum + static_cast<size_t>(done) * kMixChannels;
        for (size_t i = 0; i < take * kMixChannels; ++i) at[i] += in[i] * c.volume / kMaxVolume;
        c.position += take;
        done += static_cast<int>(take);
        if (c.expire > 0) c.expire -= static_cast<int64_t>(take);
        if (c.position < c.clip->Frames()) continue;
        if (c.loops == 0) {
            c.clip = nullptr;
        } else {
            if (c.loops > 0) --c.loops;
            c.position = 0;
        }
    }
    // An expiry used up exactly at the block's end counts now, so Playing turns false without
    // waiting for another block.
    if (c.expire == 0) c.clip = nullptr;
}

void Mixer::Mix(int16_t* out, int frames) {
    // In blocks, so the sum lives on the stack.
    constexpr int kBlock = 512;
    int32_t sum[kBlock * kMixChannels];
    while (frames > 0) {
        int n = std::min(frames, kBlock);
        std::fill(sum, sum + n * kMixChannels, 0);
        for (auto& c : channels_)
            if (c.clip) MixChannel(c, sum, n);
        // Summed in 32 bits and clamped once at the end: 30000 + 10000 becomes 32767 instead of
        // wrapping to a negative sample.
        for (int i = 0; i < n * kMixChannels; ++i)
            out[i] = static_cast<int16_t>(std::clamp<int32_t>(sum[i], INT16_MIN, INT16_MAX));
        out += n * kMixChannels;
        frames -= n;
    }
}

}  // namespace engine
