#include "engine/render/DecodedImage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Over Pixels or IndexedPixels alike.
template <class Image>
bool AllOpaque(const Image& p) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if ((p.At(x, y) >> 24) != 0xFF) return false;
    return true;
}

// Whether every pixel of an opaque image has the first pixel's colour.
template <class Image>
bool OneColour(const Image& p, uint8_t rgb[3]) {
    const uint32_t first = p.At(0, 0);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.At(x, y) != first) return false;
    rgb[0] = static_cast<uint8_t>(first >> 16);
    rgb[1] = static_cast<uint8_t>(first >> 8);
    rgb[2] = static_cast<uint8_t>(first);
    return true;
}

// The rows and columns that hold any ink, with one clear pixel around them (so that a
// resampled edge blends as the whole image's would); the whole image when that saves little.
template <class Image>
Ink InkOf(const Image& p) {
    const Ink whole{0, 0, p.width, p.height};
    int x0 = p.width, y0 = p.height, x1 = -1, y1 = -1;
    for (int y = 0; y < p.height; ++y) {
        int first = 0;
        while (first < p.width && (p.At(first, y) >> 24) == 0) ++first;
        if (first == p.width) continue;
        int last = p.width - 1;
        while ((p.At(last, y) >> 24) == 0) --last;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return whole;  // all clear: drawn as it is
    Ink ink{std::max(0, x0 - 1), std::max(0, y0 - 1), 0, 0};
    ink.w = std::min(p.width, x1 + 2) - ink.x;
    ink.h = std::min(p.height, y1 + 2) - ink.y;
    // Trimming a few edge pixels is not worth a second rectangle per draw.
    if (static_cast<int64_t>(ink.w) * ink.h * 10 > static_cast<int64_t>(p.width) * p.height * 9) return whole;
    return ink;
}

template <class Image>
void Analyse(const Image& p, DecodedImage& image) {
    image.width = p.width;
    image.height = p.height;
    image.opaque = AllOpaque(p);
    if (image.opaque) image.solid = OneColour(p, image.rgb);
    image.ink = image.opaque ? Ink{0, 0, p.width, p.height} : InkOf(p);
}

}  // namespace

DecodedImage DecodeImage(const std::string& file) {
    DecodedImage image;
    if (ReadPng(file, image.pixels, image.error)) Analyse(image.pixels, image);
    return image;
}

DecodedImage DecodeImageToKeep(const std::string& file) {
    DecodedImage image;
    if (!ReadIndexedPng(file, image.indexed, image.error)) return image.error.empty() ? DecodeImage(file) : std::move(image);
    Analyse(image.indexed, image);
    if (image.solid) image.indexed = {};  // drawn as a fill: no pixels needed
    return image;
}

SDL_Surface* ViewOf(const Pixels& p, const Ink& ink) {
    return SDL_CreateRGBSurfaceWithFormatFrom(p.Row(ink.y) + ink.x, ink.w, ink.h, 32, p.width * 4,
                                              SDL_PIXELFORMAT_ARGB8888);
}
SDL_Surface* ViewOf(const Pixels& p) { return ViewOf(p, {0, 0, p.width, p.height}); }

SDL_Surface* PartOf(SDL_Surface* s, const Ink& ink) {
    if (ink.x == 0 && ink.y == 0 && ink.w == s->w && ink.h == s->h) return nullptr;
    auto* pixels = static_cast<Uint8*>(s->pixels) + static_cast<size_t>(ink.y) * s->pitch +
                   static_cast<size_t>(ink.x) * s->format->BytesPerPixel;
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels, ink.w, ink.h, s->format->BitsPerPixel, s->pitch, s->format->format);
}

Ink ScaledInk(const Ink& ink, int fromW, int fromH, int toW, int toH) {
    double sx = static_cast<double>(toW) / fromW, sy = static_cast<double>(toH) / fromH;
    int x0 = std::max(0, static_cast<int>(std::floor(ink.x * sx)) - 1);
    int y0 = std::max(0, static_cast<int>(std::floor(ink.y * sy)) - 1);
    int x1 = std::min(toW, static_cast<int>(std::ceil((ink.x + ink.w) * sx)) + 1);
    int y1 = std::min(toH, static_cast<int>(std::ceil((ink.y + ink.h) * sy)) + 1);
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace engine
