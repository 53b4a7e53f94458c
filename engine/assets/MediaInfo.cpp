#include "engine/assets/MediaInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

uint32_t Be32(const unsigned char* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }
uint32_t Le32(const unsigned char* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }
uint16_t Le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint64_t Le64(const unsigned char* p) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

std::vector<unsigned char> ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::optional<double> OggLength(const std::vector<unsigned char>& d) {
    // Sample rate from the Vorbis identification header, sample count from the granule
    // position of the last page.
    uint32_t rate = 0;
    for (size_t i = 0; i + 16 < d.size() && i < 4096; ++i) {
        if (d[i] == 1 && std::memcmp(&d[i + 1], "vorbis", 6) == 0) {
            rate = Le32(&d[i + 12]);
            break;
        }
    }
    if (rate == 0) return std::nullopt;
    for (size_t i = d.size() >= 27 ? d.size() - 27 : 0;; --i) {
        if (std::memcmp(&d[i], "OggS", 4) == 0) {
            uint64_t granule = Le64(&d[i + 6]);
            return static_cast<double>(granule) / rate;
        }
        if (i == 0) break;
    }
    return std::nullopt;
}

std::optional<double> WavLength(const std::vector<unsigned char>& d) {
    uint32_t byteRate = 0;
    size_t pos = 12;
    while (pos + 8 <= d.size()) {
        uint32_t size = Le32(&d[pos + 4]);
        if (std::memcmp(&d[pos], "fmt ", 4) == 0 && pos + 16 <= d.size()) {
            byteRate = Le32(&d[pos + 8 + 8]);
        } else if (std::memcmp(&d[pos], "data", 4) == 0) {
            if (byteRate == 0) return std::nullopt;
            uint32_t available = static_cast<uint32_t>(d.size() - pos - 8);
            return static_cast<double>(size < available ? size : available) / byteRate;
        }
        pos += 8 + size + (size & 1);
    }
    (void)Le16;
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> ReadPngSize(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[24];
    if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return std::nullopt;
    static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (std::memcmp(h, sig, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) return std::nullopt;
    return ImageSize{static_cast<int>(Be32(h + 16)), static_cast<int>(Be32(h + 20))};
}

std::optional<double> ReadClipLength(const std::string& file) {
    auto d = ReadAll(file);
    if (d.size() < 44) return std::nullopt;
    if (std::memcmp(d.data(), "OggS", 4) == 0) return OggLength(d);
    if (std::memcmp(d.data(), "RIFF", 4) == 0 && std::memcmp(d.data() + 8, "WAVE", 4) == 0) return WavLength(d);
    return std::nullopt;
}

}  // namespace engine
