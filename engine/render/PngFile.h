#pragma once
// PNG files read into, and written from, 32-bit pixels. Decoding needs no display and
// touches no shared state, so images decode on worker threads beside the game thread.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// An image as 32-bit values, alpha in the top byte, then red, green, blue (SDL's
// ARGB8888), rows packed without padding.
struct Pixels {
    int width = 0, height = 0;
    std::unique_ptr<uint32_t[]> data;
    uint32_t* Row(int y) const { return data.get() + static_cast<size_t>(y) * static_cast<size_t>(width); }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
};

// A palette image as the file holds it: a byte a pixel into up to 256 colours (ARGB8888),
// a quarter of its size decoded. Made into Pixels at a table look-up a pixel.
struct IndexedPixels {
    int width = 0, height = 0;
    std::unique_ptr<uint8_t[]> index;
    uint32_t colours[256] = {};
    uint32_t At(int x, int y) const {
        return colours[index[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]];
    }
    Pixels Expand() const;
};

// Any PNG (palette, grey, 16-bit, with or without transparency). False, with the reason,
// for a file that is missing, damaged or larger than `maxSide` on a side.
bool ReadPng(const std::string& file, Pixels& out, std::string& error, int maxSide = 16384);

// A palette PNG kept as its indices. False for one without a palette, and (with the
// reason) for a file that is missing, damaged or too large.
bool ReadIndexedPng(const std::string& file, IndexedPixels& out, std::string& error, int maxSide = 16384);

// Rows of 32-bit pixels of the given layout (an SDL pixel format), alpha dropped.
bool WritePng(const std::string& file, const void* pixels, int width, int height, int pitch, uint32_t format,
              std::string& error);

}  // namespace engine
