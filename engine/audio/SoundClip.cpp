/*
 * Decodes a sound file into the one form the mixer plays: 16-bit stereo at kMixRate. LoadSoundClip
 * picks DecodeVorbis or DecodeWav by the file's first four bytes, not its name; the decoder fills
 * a Pcm with raw bytes and their format, and Convert turns that into the clip's samples. A step
 * that fails sets the error and the caller gets null, not half a clip. LoadSoundClip owns the file
 * handle, and the decoders leave it open.
 */
#include "engine/audio/SoundClip.h"

#include <SDL.h>

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

struct RwCloser {
    void operator()(SDL_RWops* rw) const { SDL_RWclose(rw); }
};
using Rw = std::unique_ptr<SDL_RWops, RwCloser>;

struct Pcm {
    std::vector<uint8_t> bytes;
    SDL_AudioFormat format = AUDIO_S16LSB;
    int channels = 0;
    int rate = 0;
};

size_t RwRead(void* ptr, size_t size, size_t count, void* rw) {
    return SDL_RWread(static_cast<SDL_RWops*>(rw), ptr, size, count);
}
// SDL returns the new position, while vorbisfile expects 0 for success, so a valid position is
// turned into 0.
int RwSeek(void* rw, ogg_int64_t offset, int whence) {
    return SDL_RWseek(static_cast<SDL_RWops*>(rw), offset, whence) < 0 ? -1 : 0;
}
long RwTell(void* rw) { return static_cast<long>(SDL_RWtell(static_cast<SDL_RWops*>(rw))); }

bool DecodeVorbis(SDL_RWops* rw, Pcm& pcm, std::string& error) {
    OggVorbis_File vf;
    // No close function is given: ov_clear would otherwise close the file that Rw in LoadSoundClip
    // closes as well.
    ov_callbacks io{RwRead, RwSeek, nullptr, RwTell};
    if (ov_open_callbacks(rw, &vf, nullptr, 0, io) != 0) {
        error = "not a readable OGG Vorbis stream";
        return false;
    }
    const vorbis_info* info = ov_info(&vf, -1);
    // Without stream info these become 0, which Convert refuses.
    pcm.channels = info ? info->channels : 0;
    pcm.rate = info ? static_cast<int>(info->rate) : 0;
    pcm.format = AUDIO_S16LSB;
    char buffer[8192];
    int section = 0;
    bool ok = true;
    for (;;) {
        long got = ov_read(&vf, buffer, sizeof buffer, 0 /* little-endian */, 2, 1, &section);
        if (got == 0) break;
        if (got == OV_HOLE) continue;  // a gap in the stream: play on past it
        if (got < 0) {
            error = "damaged OGG Vorbis data";
            ok = false;
            break;
        }
        // A chained stream can change format between sections, but Pcm has room for one rate and
        // channel count: 22050 Hz samples joined to 44100 Hz ones would play at double speed.
        // Checked before the bytes are added.
        const vorbis_info* now = ov_info(&vf, section);
        if (now && (now->channels != pcm.channels || now->rate != pcm.rate)) {
            error = "its parts differ in channels or sample rate";
            ok = false;
            break;
        }
        pcm.bytes.insert(pcm.bytes.end(), buffer, buffer + got);
    }
    ov_clear(&vf);
    return ok;
}

bool DecodeWav(SDL_RWops* rw, Pcm& pcm, std::string& error) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 0, &spec, &data, &length)) {
        error = SDL_GetError();
        return false;
    }
    // Copied out because the buffer is SDL's and has to go back through SDL_FreeWAV.
    pcm.bytes.assign(data, data + length);
    SDL_FreeWAV(data);
    pcm.format = spec.format;
    pcm.channels = spec.channels;
    pcm.rate = spec.freq;
    return true;
}

// To 16-bit stereo at the mixing rate: the clip keeps its pitch and a mono clip sounds on
// both sides.
bool Convert(const Pcm& pcm, SoundClip& clip, std::string& error) {
    if (pcm.channels <= 0 || pcm.rate <= 0) {
        error = "no channels or no sample rate";
        return false;
    }
    // Already in the mixer's form, so the bytes are copied as they stand; the division drops an
    // odd last byte.
    if (pcm.format == AUDIO_S16SYS && pcm.channels == kMixChannels && pcm.rate == kMixRate) {
        clip.samples.resize(pcm.bytes.size() / sizeof(int16_t));
        std::memcpy(clip.samples.data(), pcm.bytes.data(), clip.Bytes());
        return true;
    }
    // Converted whole in one pass: a stream fed piecemeal kept back its last part.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, pcm.format, static_cast<Uint8>(pcm.channels), pcm.rate, AUDIO_S16SYS,
                          kMixChannels, kMixRate) < 0) {
        error = SDL_GetError();
        return false;
    }
    cvt.len = static_cast<int>(pcm.bytes.size());
    // SDL converts in place, so the buffer needs room for the largest size on the way: 1000 bytes
    // with a len_mult of 4 take 4000.
    std::vector<uint8_t> work(pcm.bytes.size() * static_cast<size_t>(cvt.len_mult));
    std::copy(pcm.bytes.begin(), pcm.bytes.end(), work.begin());
    cvt.buf = work.data();
    if (SDL_ConvertAudio(&cvt) < 0) {
        error = SDL_GetError();
        return false;
    }
    // Rounded down to whole frames of 4 bytes: 4003 converted bytes give 1000 frames, or 2000
    // samples.
    size_t frames = static_cast<size_t>(cvt.len_cvt) / (sizeof(int16_t) * kMixChannels);
    clip.samples.resize(frames * kMixChannels);
    std::memcpy(clip.samples.data(), work.data(), clip.Bytes());
    return true;
}

}  // namespace

std::unique_ptr<SoundClip> LoadSoundClip(const std::string& file, std::string& error) {
    Rw rw(SDL_RWFromFile(file.c_str(), "rb"));
    if (!rw) {
        error = SDL_GetError();
        return nullptr;
    }
    char magic[4] = {};
    // Rewound after the look, since both decoders need to read the file from its beginning.
    if (SDL_RWread(rw.get(), magic, 1, 4) != 4 || SDL_RWseek(rw.get(), 0, RW_SEEK_SET) != 0) {
        error = "too short to be a sound";
        return nullptr;
    }
    Pcm pcm;
    bool decoded = false;
    if (std::memcmp(magic, "OggS", 4) == 0) {
        decoded = DecodeVorbis(rw.get(), pcm, error);
    } else if (std::memcmp(magic, "RIFF", 4) == 0) {
        decoded = DecodeWav(rw.get(), pcm, error);
    } else {
        error = "neither OGG Vorbis nor WAV";
    }
    if (!decoded) return nullptr;
    auto clip = std::make_unique<SoundClip>();
    if (!Convert(pcm, *clip, error)) return nullptr;
    return clip;
}

}  // namespace engine
