#pragma once
// Image sizes and clip lengths read from headers alone, without decoding. Every read is
// bounded by the bytes at hand: a damaged header gives "unknown", never a hang or a read
// past the end.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The largest image side accepted before decoding, whatever the renderer could hold.
constexpr int kMaxImageSide = 8192;

// Reads only headers: enough for layout and for the virtual audio clock.
std::optional<ImageSize> ReadPngSize(const std::string& file);
std::optional<ImageSize> PngSizeOf(const uint8_t* data, size_t size);

enum class ClipKind { NotAClip, Ogg, Wav };
ClipKind ClipKindOf(const uint8_t* data, size_t size);
// Length in seconds of an Ogg Vorbis or RIFF WAVE file; none when the file is not one, or
// its header is unreadable (the caller tells which by ClipKindOf).
std::optional<double> ReadClipLength(const std::string& file, ClipKind* kind = nullptr);
std::optional<double> ClipLengthOf(const uint8_t* data, size_t size);

}  // namespace engine
