#include "engine/assets/MediaInfo.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

uint32_t Be32(const uint8_t* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint32_t Le32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint64_t Le64(const uint8_t* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

// No clip of the game is longer than a day; a longer one is a damaged header.
constexpr double kLongestClip = 24 * 3600.0;

std::optional<double> Plausible(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0 || seconds > kLongestClip) return std::nullopt;
    return seconds;
}

constexpr uint64_t kHeadBytes = 64 * 1024;
// An Ogg page holds at most 27 + 255 header bytes and 255 × 255 body bytes.
constexpr uint64_t kLargestOggPage = 27 + 255 + 255 * 255;

std::vector<uint8_t> ReadRange(std::ifstream& in, uint64_t offset, uint64_t count) {
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

// The sample rate from the Vorbis identification header near the start.
uint32_t VorbisRate(const uint8_t* d, size_t n) {
    for (size_t i = 0; i + 16 <= n && i < 4096; ++i)
        if (d[i] == 1 && std::memcmp(d + i + 1, "vorbis", 6) == 0) return Le32(d + i + 12);
    return 0;
}

// The granule position (samples so far) of the last page in [d, d + n) that ends a packet.
std::optional<uint64_t> LastGranule(const uint8_t* d, size_t n) {
    if (n < 14) return std::nullopt;
    for (size_t i = n - 14;; --i) {
        if (std::memcmp(d + i, "OggS", 4) == 0) {
            uint64_t granule = Le64(d + i + 6);
            // All ones: no packet ends on this page; look further back.
            if (granule != ~uint64_t{0}) return granule;
        }
        if (i == 0) break;
    }
    return std::nullopt;
}

std::optional<double> OggLength(const uint8_t* head, size_t headSize, const uint8_t* tail, size_t tailSize) {
    uint32_t rate = VorbisRate(head, headSize);
    if (rate == 0) return std::nullopt;
    auto granule = LastGranule(tail, tailSize);
    if (!granule) return std::nullopt;
    return Plausible(static_cast<double>(*granule) / rate);
}

// `fileSize` may exceed the `n` bytes at hand: the data chunk's bytes need not be read.
std::optional<double> WavLength(const uint8_t* d, size_t n, uint64_t fileSize) {
    uint32_t byteRate = 0;
    // 64 bits: a chunk size near 2^32 must not wrap the step to zero.
    uint64_t pos = 12;
    while (pos + 8 <= n) {
        uint64_t size = Le32(d + pos + 4);
        uint64_t body = pos + 8;
        if (std::memcmp(d + pos, "fmt ", 4) == 0 && body + 12 <= n) {
            byteRate = Le32(d + body + 8);
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            uint64_t available = fileSize > body ? fileSize - body : 0;
            return Plausible(static_cast<double>(size < available ? size : available) / byteRate);
        }
        pos = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> PngSizeOf(const uint8_t* h, size_t size) {
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (size < 24 || std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return std::nullopt;
    uint32_t w = Be32(h + 16), hgt = Be32(h + 20);
    // PNG allows up to 2^31 - 1; anything above cannot be an int and is damage.
    if (w > 0x7fffffffu || hgt > 0x7fffffffu) return std::nullopt;
    return ImageSize{static_cast<int>(w), static_cast<int>(hgt)};
}

std::optional<ImageSize> ReadPngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    uint8_t h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    return PngSizeOf(h, sizeof h);
}

ClipKind ClipKindOf(const uint8_t* d, size_t n) {
    if (n >= 4 && std::memcmp(d, "OggS", 4) == 0) return ClipKind::Ogg;
    if (n >= 12 && std::memcmp(d, "RIFF", 4) == 0 && std::memcmp(d + 8, "WAVE", 4) == 0) return ClipKind::Wav;
    return ClipKind::NotAClip;
}

std::optional<double> ClipLengthOf(const uint8_t* d, size_t n) {
    switch (ClipKindOf(d, n)) {
        case ClipKind::Ogg: return OggLength(d, n, d, n);
        case ClipKind::Wav: return WavLength(d, n, n);
        default: return std::nullopt;
    }
}

std::optional<double> ReadClipLength(const std::string& file, ClipKind* kind) {
    if (kind) *kind = ClipKind::NotAClip;
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    uint64_t size = static_cast<uint64_t>(in.tellg());
    // Only the headers and, for Ogg, the last page are read: the length of every clip of a
    // long run is asked for, and reading whole files dominated headless play.
    auto head = ReadRange(in, 0, std::min<uint64_t>(size, kHeadBytes));
    ClipKind found = ClipKindOf(head.data(), head.size());
    if (kind) *kind = found;
    if (found == ClipKind::Ogg) {
        uint64_t tailBytes = std::min<uint64_t>(size, kLargestOggPage);
        auto tail = ReadRange(in, size - tailBytes, tailBytes);
        if (auto length = OggLength(head.data(), head.size(), tail.data(), tail.size())) return length;
        // No page in the tail ends a packet: look through the whole file.
        auto all = ReadRange(in, 0, size);
        return OggLength(all.data(), all.size(), all.data(), all.size());
    }
    if (found == ClipKind::Wav) {
        if (auto length = WavLength(head.data(), head.size(), size)) return length;
        // The format or data chunk lies beyond the head (a large chunk before them).
        if (size <= head.size()) return std::nullopt;
        auto all = ReadRange(in, 0, size);
        return WavLength(all.data(), all.size(), size);
    }
    return std::nullopt;
}

}  // namespace engine
