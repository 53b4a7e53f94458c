#pragma once
// Mixes decoded clips on numbered channels into SDL's audio device. The device's thread
// calls Mix; every change from the game thread holds the device's lock, so the thread
// never sees half a change. Mix neither allocates nor frees.
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace engine {

class Mixer {
public:
    static constexpr int kMaxVolume = 128;
    static constexpr int kForever = -1;  // loops: play again and again

    Mixer() = default;
    ~Mixer() { Close(); }
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the default device (16-bit stereo at the mixing rate) and starts it; false with
    // the reason in `error`. Without a device the mixer still mixes when Mix is called.
    bool Open(std::string& error);
    void Close();

    // Grows (never shrinks) to `count` channels; the number there are.
    int AllocateChannels(int count);
    void SetVolume(int channel, int volume);  // 0..kMaxVolume
    // Plays from the clip's start, then `loops` more times (kForever: until halted). False
    // for no such channel or no clip.
    bool Play(int channel, const SoundClip* clip, int loops);
    bool Playing(int channel) const;
    void Halt(int channel);  // -1: every channel
    // Stops the channel once `ms` more of it has sounded.
    void Expire(int channel, int ms);
    // The clip sounding on the channel; null when it is silent.
    const SoundClip* ClipOn(int channel) const;
    // Halts every channel sounding the clip, so it can be freed.
    void Forget(const SoundClip* clip);

    // Fills `frames` stereo frames with the sum of the sounding channels.
    void Mix(int16_t* out, int frames);

    // Whether any channel sounds.
    bool AnySounding() const;
    // Closes the device while nothing sounds, so its thread stops waking; the next Play
    // opens it again (and fails, logged by the caller, when it cannot).
    void Sleep();
    bool Asleep() const { return asleep_; }

private:
    struct Channel {
        const SoundClip* clip = nullptr;  // null: silent
        size_t position = 0;              // in frames
        int loops = 0;
        int volume = kMaxVolume;
        int64_t expire = -1;              // frames left before it stops; -1: none
    };
    // Holds the device's lock while in scope, when there is a device.
    class Lock {
    public:
        explicit Lock(SDL_AudioDeviceID device) : device_(device) {
            if (device_) SDL_LockAudioDevice(device_);
        }
        ~Lock() {
            if (device_) SDL_UnlockAudioDevice(device_);
        }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        SDL_AudioDeviceID device_;
    };
    static void Callback(void* mixer, Uint8* stream, int bytes);
    bool Valid(int channel) const { return channel >= 0 && channel < static_cast<int>(channels_.size()); }
    void MixChannel(Channel& c, int32_t* sum, int frames);

    SDL_AudioDeviceID device_ = 0;
    bool asleep_ = false;
    std::vector<Channel> channels_;
};

}  // namespace engine
