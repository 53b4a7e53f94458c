#include "engine/audio/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/MixerLibrary.h"
#include "engine/base/Log.h"
#include "engine/base/QuietStderr.h"

namespace engine {

namespace {
int MixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
double Now() { return static_cast<double>(SDL_GetTicks64()) / 1000.0; }
}  // namespace

SdlAudio::~SdlAudio() { Close(); }

bool SdlAudio::Open() { return open_ || Open(Mixer()); }

bool SdlAudio::Open(const MixerFunctions* mixer) {
    if (open_) return true;
    if (!mixer) return false;  // logged where the library failed to load
    mix_ = mixer;
    bool initialised = false, mixing = false;
    {
        QuietStderr quiet;  // a machine without a sound card makes ALSA list its search
        initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        if (initialised) {
            mix_->Init(MIX_INIT_OGG);
            // 2048 frames: about 46 ms, short enough for effects and half the wake-ups of
            // the mixer thread while the game waits.
            mixing = mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048) == 0;
        }
    }
    if (!initialised) {
        Log(std::string("no sound: ") + SDL_GetError());
        return false;
    }
    if (!mixing) {
        Log(std::string("no sound: ") + SDL_GetError());
        mix_->Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    allocated_ = mix_->AllocateChannels(16);
    for (int i = allocated_ - 1; i >= 0; --i) free_.push_back(i);
    open_ = true;
    return true;
}

void SdlAudio::Close() {
    if (!open_) return;
    mix_->HaltChannel(-1);
    for (auto& [file, c] : cache_) mix_->FreeChunk(c.chunk);
    cache_.clear();
    cached_ = 0;
    voices_.clear();
    free_.clear();
    allocated_ = 0;
    mix_->CloseAudio();
    mix_->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    open_ = false;
}

int SdlAudio::TakeMixerChannel() {
    if (free_.empty()) {
        int more = mix_->AllocateChannels(allocated_ + 16);
        for (int i = more - 1; i >= allocated_; --i) free_.push_back(i);
        allocated_ = more;
    }
    if (free_.empty()) return -1;
    int ch = free_.back();
    free_.pop_back();
    mix_->Volume(ch, MIX_MAX_VOLUME);
    return ch;
}

void SdlAudio::ReapOneShots(Voice& v) {
    auto& shots = v.oneShots;
    for (auto it = shots.begin(); it != shots.end();) {
        if (!mix_->Playing(*it)) {
            free_.push_back(*it);
            it = shots.erase(it);
        } else {
            ++it;
        }
    }
}

bool SdlAudio::Sounding(const Mix_Chunk* chunk) const {
    for (int ch = 0; ch < allocated_; ++ch)
        if (mix_->Playing(ch) && mix_->GetChunk(ch) == chunk) return true;
    return false;
}

Mix_Chunk* SdlAudio::Chunk(const Clip& clip) {
    if (!clip || !open_) return nullptr;
    auto it = cache_.find(clip->file);
    if (it != cache_.end() && stale_.count(clip->file)) {
        if (!Sounding(it->second.chunk)) {
            cached_ -= it->second.bytes;
            mix_->FreeChunk(it->second.chunk);
            cache_.erase(it);
            it = cache_.end();
            stale_.erase(clip->file);
        }
    }
    if (it == cache_.end()) {
        Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromFile(clip->file.c_str(), "rb"), 1);
        if (!chunk) {
            Log("unreadable sound clip: " + clip->path + " (" + SDL_GetError() + ")");
            return nullptr;
        }
        ++decodes_;
        it = cache_.emplace(clip->file, Cached{chunk, chunk->alen, 0}).first;
        cached_ += chunk->alen;
    }
    it->second.lastUse = ++uses_;
    Trim();
    return it->second.chunk;
}

void SdlAudio::Trim() {
    // Frees the least recently used clips that are not sounding until the rest fit.
    while (cached_ > budget_) {
        auto victim = cache_.end();
        for (auto it = cache_.begin(); it != cache_.end(); ++it) {
            if (it->second.lastUse == uses_) continue;  // the clip being played now
            if (Sounding(it->second.chunk)) continue;
            if (victim == cache_.end() || it->second.lastUse < victim->second.lastUse) victim = it;
        }
        if (victim == cache_.end()) return;
        cached_ -= victim->second.bytes;
        mix_->FreeChunk(victim->second.chunk);
        cache_.erase(victim);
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
            mix_->HaltChannel(v.mix);
            free_.push_back(v.mix);
        }
        for (int ch : v.oneShots) {
            mix_->HaltChannel(ch);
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
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) {
        mix_->HaltChannel(v.mix);
        return;
    }
    mix_->Volume(v.mix, MixVolume(volume));
    if (mix_->PlayChannelTimed(v.mix, chunk, loop ? -1 : 0, -1) < 0) {
        Log("sound could not be played: " + clip->path + " (" + SDL_GetError() + ")");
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
    Mix_Chunk* chunk = Chunk(clip);
    if (!chunk) return;
    int ch = TakeMixerChannel();
    if (ch < 0) return;
    mix_->Volume(ch, MixVolume(volume));
    if (mix_->PlayChannelTimed(ch, chunk, 0, -1) < 0) {
        free_.push_back(ch);
        Log("sound could not be played: " + clip->path + " (" + SDL_GetError() + ")");
        return;
    }
    v.oneShots.push_back(ch);
}

void SdlAudio::Stop(int channel) {
    auto it = voices_.find(channel);
    if (it == voices_.end() || !open_) return;
    Voice& v = it->second;
    if (v.mix >= 0) mix_->HaltChannel(v.mix);
    for (int ch : v.oneShots) mix_->HaltChannel(ch);
    ReapOneShots(v);
}

void SdlAudio::SetVolume(int channel, float volume) {
    auto it = voices_.find(channel);
    if (it == voices_.end() || !open_) return;
    Voice& v = it->second;
    v.volume = volume;
    if (v.mix >= 0) mix_->Volume(v.mix, MixVolume(volume));
    for (int ch : v.oneShots) mix_->Volume(ch, MixVolume(volume));
}

void SdlAudio::SetLoop(int channel, bool loop) {
    auto it = voices_.find(channel);
    if (it == voices_.end() || !open_) return;
    Voice& v = it->second;
    bool was = v.loop;
    v.loop = loop;
    // A loop switched off while sounding ends at the end of the pass under way.
    if (was && !loop && v.mix >= 0 && mix_->Playing(v.mix) && v.length > 0) {
        double elapsed = Now() - v.started;
        double left = v.length - std::fmod(elapsed, v.length);
        mix_->ExpireChannel(v.mix, std::max(1, static_cast<int>(left * 1000.0)));
    }
}

bool SdlAudio::IsPlaying(int channel) const {
    auto it = voices_.find(channel);
    if (it == voices_.end() || !open_) return false;
    const Voice& v = it->second;
    if (v.mix >= 0 && mix_->Playing(v.mix)) return true;
    for (int ch : v.oneShots)
        if (mix_->Playing(ch)) return true;
    return false;
}

}  // namespace engine
