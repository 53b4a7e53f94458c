#pragma once
// An image decoded for drawing, before its texture is made: its pixels, what of it holds
// ink, and whether it is opaque or all one colour. Decoding touches no shared state, so
// it runs on worker threads; only textures are made on the game thread.
#include <cstdint>
#include <string>

#include "engine/render/PngFile.h"

struct SDL_Surface;

namespace engine {

// The part of an image that holds ink, with a pixel of clear margin; the texture holds
// only that part (a face over a whole-figure canvas is mostly clear).
struct Ink {
    int x = 0, y = 0, w = 0, h = 0;
};
// An image decoded, before its texture is made.
struct DecodedImage {
    Pixels pixels;       // until its texture is made
    IndexedPixels indexed;  // or a palette image, kept ahead in its own form
    std::string error;   // why there are none
    int width = 0, height = 0;
    Ink ink;
    bool opaque = false;
    bool solid = false;  // opaque and all one colour, `rgb`
    uint8_t rgb[3] = {0, 0, 0};
    uint64_t lastSeen = 0;  // a kept one: the frame it was last seen parked
};

DecodedImage DecodeImage(const std::string& file);
// For an image decoded ahead of its time: a palette image stays indexed, a quarter of the size.
DecodedImage DecodeImageToKeep(const std::string& file);

// The ink of an image resampled to another size, widened by a pixel for the resampling's spread.
Ink ScaledInk(const Ink& ink, int fromW, int fromH, int toW, int toH);
// A surface over part of the pixels (all of them), sharing them; only while they live.
SDL_Surface* ViewOf(const Pixels& p, const Ink& ink);
SDL_Surface* ViewOf(const Pixels& p);
// A part of a surface, sharing its pixels; null for the whole of it.
SDL_Surface* PartOf(SDL_Surface* s, const Ink& ink);

}  // namespace engine
