#pragma once
// Sound on SDL's audio device through the engine's own mixer. Each audio channel has its
// own mixer channel for its clip, plus mixer channels lent to its one-shots while they
// sound. Clips are decoded once and kept while they fit a memory budget.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mixer.h"

namespace engine {

class SdlAudio : public AudioBackend {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    // Opens the audio device; false (logged) when there is none.
    bool Open();
    void Close();
    bool IsOpen() const { return open_; }

    int OpenChannel() override;
    void CloseChannel(int channel) override;
    void Play(int channel, const Clip& clip, bool loop, float volume) override;
    void PlayOneShot(int channel, const Clip& clip, float volume) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    void SetLoop(int channel, bool loop) override;
    bool IsPlaying(int channel) const override;
    void ForgetFile(const std::string& file) override { stale_.insert(file); }
    // After a while with nothing sounding (3 s) the device sleeps: its mixing thread would
    // otherwise wake some twenty times a second while the player reads. The next sound
    // wakes it.
    void EachFrame() override;
    void SetSleepAfter(double seconds) { sleepAfter_ = seconds; }
    bool Asleep() const { return mixer_.Asleep(); }

    // Clips decoded so far (each clip once while it stays in the cache).
    int Decodes() const { return decodes_; }
    // Decoded sound kept for replay, in bytes; the least recently played goes first.
    void SetCacheBudget(size_t bytes) { budget_ = bytes; }

private:
    struct Voice {
        int mix = -1;                 // the channel's own mixer channel
        std::vector<int> oneShots;    // mixer channels of its sounding one-shots
        bool loop = false;
        float volume = 1;
        double started = 0;           // when the clip started, for ending a loop on time
        double length = 0;
    };
    struct Cached {
        std::unique_ptr<SoundClip> sound;
        size_t bytes = 0;
        uint64_t lastUse = 0;
    };
    const SoundClip* Chunk(const Clip& clip);
    bool Sounding(const SoundClip* sound) const;  // on any mixer channel
    void Free(std::map<std::string, Cached>::iterator it);
    int TakeMixerChannel();
    void ReapOneShots(Voice& v);
    void Trim();

    Mixer mixer_;
    bool open_ = false;
    double silentSince_ = -1;  // since when nothing has sounded; -1: something sounds
    double sleepAfter_ = 3;
    std::map<int, Voice> voices_;
    std::vector<int> free_;
    int allocated_ = 0;
    int next_ = 1;
    std::map<std::string, Cached> cache_;
    std::set<std::string> stale_;  // changed on disk: decoded again once nothing sounds it
    size_t cached_ = 0;
    size_t budget_ = 48u << 20;
    uint64_t uses_ = 0;
    int decodes_ = 0;
};

}  // namespace engine
