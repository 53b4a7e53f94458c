/*
 * Turns channel ids into sound on the engine's Mixer. Each id names a Voice in voices_, which has
 * a mixer channel for its main clip and borrows more from free_ for its one-shots. Play and
 * PlayOneShot get decoded sound from Chunk, which loads a file when the cache lacks it and then
 * trims the cache to its budget. While the device is not open, ids are still handed out and
 * closed, but nothing plays. EachFrame must keep being called for the device to go to sleep.
 */
#include "engine/audio/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/base/QuietStderr.h"

namespace engine {

namespace {
// Rounded to the mixer's scale: 0.5 becomes 64 of 128.
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * Mixer::kMaxVolume)); }
double Now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }
}  // namespace

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() {
    if (open_) return true;
    std::string error;
    bool opened = false;
    {
        QuietStderr quiet;  // a machine without a sound card makes ALSA list its search
        opened = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (!opened) {
            error = SDL_GetError();
        } else if (!mixer_.Open(error)) {
            // Undoes the init above, so a failed Open holds nothing and can be tried again.
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            opened = false;
        }
    }
    if (!opened) {
        Log("no sound: " + error);
        return false;
    }
    // The count returned can exceed 16 after a reopen, since the mixer never shrinks. Numbers are
    // pushed highest first, so the lowest is taken first from the back.
    allocated_ = mixer_.AllocateChannels(16);
    for (int i = allocated_ - 1; i >= 0; --i) free_.push_back(i);
    open_ = true;
    return true;
}

void SdlAudio::EachFrame() {
    if (!open_ || mixer_.Asleep()) return;
    if (mixer_.AnySounding()) {
        silentSince_ = -1;
        return;
    }
    double now = Now();
    // The first silent frame only notes the time: with the default wait, silence noted at 10.0 s
    // puts the device to sleep on the first frame from 13.0 s on.
    if (silentSince_ < 0) silentSince_ = now;
    else if (now - silentSince_ >= sleepAfter_) mixer_.Sleep();
}

void SdlAudio::Close() {
    if (!open_) return;
    // Closed first: the mixing thread reads clips that cache_ owns, so it must have ended before
    // they are freed.
    mixer_.Close();
    cache_.clear();
    cached_ = 0;
    voices_.clear();
    free_.clear();
    allocated_ = 0;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    open_ = false;
}

int SdlAudio::TakeMixerChannel() {
    if (free_.empty()) {
        int more = mixer_.AllocateChannels(allocated_ + 16);
        for (int i = more - 1; i >= allocated_; --i) free_.push_back(i);
        allocated_ = more;
    }
    if (free_.empty()) return -1;
    int ch = free_.back();
    free_.pop_back();
    // The channel may still carry the volume of its last borrower.
    mixer_.SetVolume(ch, Mixer::kMaxVolume);
    return ch;
}

// Nothing reports the end of a one-shot, so its mixer channel stays lent until this finds it
// silent, at the voice's next PlayOneShot or Stop, or until the voice closes.
void SdlAudio::ReapOneShots(Voice& v) {
    auto& shots = v.oneShots;
    for (auto it = shots.begin(); it != shots.end();) {
        if (!mixer_.Playing(*it)) {
            free_.push_back(*it);
            it = shots.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlAudio::Sounding(const SoundClip* sound) const {
    for (int ch = 0; ch < allocated_; ++ch)
        if (mixer_.ClipOn(ch) == sound) return true;
    return false;
}

void SdlAudio::Free(std::map<std::string, Cached>::iterator it) {
    // The mixer holds a bare pointer to the clip, so it must let go before the cache entry that
    // owns the clip is erased.
    mixer_.Forget(it->second.sound.get());
    cached_ -= it->second.bytes;
    cache_.erase(it);
}

const SoundClip* SdlAudio::Chunk(const Clip& clip) {
    if (!clip || !open_) return nullptr;
    auto it = cache_.find(clip->file);
    // A changed file is decoded again only once its old sound has fallen silent; until then the
    // old version is played and the mark stays.
    if (it != cache_.end() && stale_.count(clip->file)) {
        if (!Sounding(it->second.sound.get())) {
            Free(it);
            it = cache_.end();
            stale_.erase(clip->file);
        }
    }
    if (it == cache_.end()) {
        std::string error;
        auto sound = LoadSoundClip(clip->file, error);
        if (!sound) {
            Log("unreadable sound clip: " + clip->path + " (" + error + ")");
            return nullptr;
        }
        ++decodes_;
        size_t bytes = sound->Bytes();
        it = cache_.emplace(clip->file, Cached{std::move(sound), bytes, 0}).first;
        cached_ += bytes;
    }
    // Stamped before Trim, which spares the entry whose lastUse equals uses_: the clip about to
    // play stays even if it alone exceeds the budget.
    it->second.lastUse = ++uses_;
    Trim();
    return it->second.sound.get();
}

void SdlAudio::Trim() {
    // Frees the least recently used clips that are not sounding until the rest fit.
    while (cached_ > budget_) {
        auto victim = cache_.end();
        for (auto it = cache_.begin(); it != cache_.end(); ++it) {
            if (it->second.lastUse == uses_) continue;  // the clip being played now
            if (Sounding(it->second.sound.get())) continue;
            if (victim == cache_.end() || it->second.lastUse < victim->second.lastUse) victim = it;
        }
        // What is left is sounding or about to play, so the cache stays over budget until a later
        // trim.
        if (victim == cache_.end()) return;
        Free(victim);
    }
}

int SdlAudio::OpenChannel() {
    int id = next_++;
    Voice v;
    if (open_) v.mix = TakeMixerChannel();
    voices_[id] = v;
    return id;
}

void SdlAudio::CloseChannel(int channel) {
    auto it = voices_.find(channel);
    if (it == voices_.end()) return;
    if (open_) {
        Voice& v = it->second;
        if (v.mix >= 0) {
            mixer_.Halt(v.mix);
            free_.push_back(v.mix);
        }
        for (int ch : v.oneShots) {
            mixer_.Halt(ch);
            free_.push_back(ch);
        }
    }
    voices_.erase(it);
}

void SdlAudio::Play(int channel, const Clip& clip, bool loop, float volume) {
    auto it = voices_.find(channel);
    if (it == voices_.end() || !open_) return;
    Voice& v = it->second;
    v.loop = loop;
    v.volume = volume;
    if (v.mix < 0) return;
    const SoundClip* sound = Chunk(clip);
    if (!sound) {
        mixer_.Halt(v.mix);
        return;
    }
    mixer_.SetVolume(v.mix, MixVolume(volume));
    if (!mixer_.Play(v.mix, sound, loop ? Mixer::kForever : 0)) {
        Log("sound could not be played: " + clip->path);
        return;
    }
    v.started = Now();
    v.length = clip->length;
}

void SdlAudio::PlayOneShot(int channel, const Clip& clip, float volume) {
    auto it = voices_.find(channel);
    if (it == voices_.end() || !open_ || !clip) return;
    Voice& v = it->second;
    ReapOneShots(v);
    // Loaded before a mixer channel is taken, so an unreadable clip leaves none to give back.
    const SoundClip* sound = Chunk(clip);
    if (!sound) return;
    int ch = TakeMixerChannel();
    if (ch < 0) return;
    mixer_.SetVolume(ch, MixVolume(volume));
    if (!mixer_.Play(ch, sound, 0)) {
        free_.push_back(ch);
        Log("sound could not be played: " + clip->path);
        return;
    }
    v.oneShots.push_back(ch);
}

void SdlAudio::Stop(int channel) {
    auto it = voices_.find(channel);
    if (it == voices_.end() || !open_) return;
    Voice& v = it->second;
    if (v.mix >= 0) mixer_.Halt(v.mix);
    for (int ch : v.oneShots) mixer_.Halt(ch);
    ReapOneShots(v);
}

void SdlAudio::SetVolume(int channel, float volume) {
    auto it = voices_.find(channel);
    if (it == voices_.end() || !open_) return;
    Voice& v = it->second;
    v.volume = volume;
    if (v.mix >= 0) mixer_.SetVolume(v.mix, MixVolume(volume));
    for (int ch : v.oneShots) mixer_.SetVolume(ch, MixVolume(volume));
}

void SdlAudio::SetLoop(int channel, bool loop) {
    auto it = voices_.find(channel);
    if (it == voices_.end() || !open_) return;
    Voice& v = it->second;
    bool was = v.loop;
    v.loop = loop;
    // A loop switched off while sounding ends at the end of the pass under way.
    if (was && !loop && v.mix >= 0 && mixer_.Playing(v.mix) && v.length > 0) {
        // The place in the current pass comes from the clock: a 4 s clip started 10 s ago is 2 s
        // into its third pass, so the channel expires after 2000 ms more.
        double elapsed = Now() - v.started;
        double left = v.length - std::fmod(elapsed, v.length);
        mixer_.Expire(v.mix, std::max(1, static_cast<int>(left * 1000.0)));
    }
}

bool SdlAudio::IsPlaying(int channel) const {
    auto it = voices_.find(channel);
    if (it == voices_.end() || !open_) return false;
    const Voice& v = it->second;
    if (v.mix >= 0 && mixer_.Playing(v.mix)) return true;
    for (int ch : v.oneShots)
        if (mixer_.Playing(ch)) return true;
    return false;
}

}  // namespace engine
