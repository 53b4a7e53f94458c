#pragma once
// A sound decoded whole into the mixer's own format (16-bit stereo at the device's rate),
// so the mixing thread only copies and adds.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

inline constexpr int kMixRate = 44100;
inline constexpr int kMixChannels = 2;

struct SoundClip {
    std::vector<int16_t> samples;  // interleaved left, right
    size_t Frames() const { return samples.size() / kMixChannels; }
    size_t Bytes() const { return samples.size() * sizeof(int16_t); }
};

// Decodes an OGG Vorbis or WAV file of any rate and channel count. Null, with the reason
// in `error`, when the file cannot be read or decoded.
std::unique_ptr<SoundClip> LoadSoundClip(const std::string& file, std::string& error);

}  // namespace engine
