/*
 * Reads and writes PNG files through libpng's simplified png_image interface. Both readers run
 * BeginRead, pick the pixel format libpng is to convert to, then run FinishRead; a failure on the
 * way frees the png_image, and the caller's output is filled in after everything has succeeded.
 * Palette images can stay as indices and be turned into colours later by Expand.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <png.h>

#include <cstring>
#include <vector>

namespace engine {

namespace {
// The byte order of ARGB8888 in memory.
constexpr uint32_t kArgbFormat = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;

// Reads a PNG's header; false (with the reason, the image freed) for a bad or oversized one.
bool BeginRead(png_image& image, const std::string& file, std::string& error, int maxSide) {
    // libpng wants the struct zeroed and its version set before the first call, and refuses it
    // otherwise.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        error = image.message;
        return false;
    }
    // Checked before the pixel buffer is allocated, so a header claiming a huge size cannot ask
    // for a huge buffer.
    if (image.width == 0 || image.height == 0 || image.width > static_cast<png_uint_32>(maxSide) ||
        image.height > static_cast<png_uint_32>(maxSide)) {
        error = "image of " + std::to_string(image.width) + " x " + std::to_string(image.height) + " refused";
        png_image_free(&image);
        return false;
    }
    return true;
}

// Decodes the rest of a begun read into a buffer of one T a pixel (left unset: the decoder
// writes every pixel); null with the reason, the image freed, when it fails.
template <class T>
std::unique_ptr<T[]> FinishRead(png_image& image, void* colourMap, std::string& error) {
    std::unique_ptr<T[]> pixels(new (std::nothrow) T[static_cast<size_t>(image.width) * image.height]);
    if (!pixels) {
        error = "out of memory";
        png_image_free(&image);
        return nullptr;
    }
    // A row stride of 0 means packed rows. The buffer fits because the callers choose a format of
    // exactly one T a pixel: a byte index or a 32-bit colour.
    if (!png_image_finish_read(&image, nullptr, pixels.get(), 0, colourMap)) {
        error = image.message;
        png_image_free(&image);
        return nullptr;
    }
    return pixels;
}

}  // namespace

Pixels IndexedPixels::Expand() const {
    Pixels out;
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    out.data.reset(new (std::nothrow) uint32_t[n]);
    // A failed allocation gives 0 by 0 with no data, since the size is set afterwards.
    if (!out.data) return out;
    out.width = width;
    out.height = height;
    for (size_t i = 0; i < n; ++i) out.data[i] = colours[index[i]];
    return out;
}

bool ReadIndexedPng(const std::string& file, IndexedPixels& out, std::string& error, int maxSide) {
    png_image image;
    if (!BeginRead(image, file, error, maxSide)) return false;
    // A readable file without a palette returns false with the error text untouched, which tells
    // it from a damaged one.
    if (!(image.format & PNG_FORMAT_FLAG_COLORMAP) || image.colormap_entries == 0 || image.colormap_entries > 256) {
        png_image_free(&image);
        return false;
    }
    image.format = kArgbFormat | PNG_FORMAT_FLAG_COLORMAP;
    uint32_t colours[256] = {};
    std::unique_ptr<uint8_t[]> index = FinishRead<uint8_t>(image, colours, error);
    if (!index) return false;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.index = std::move(index);
    std::memcpy(out.colours, colours, sizeof colours);
    return true;
}

bool ReadPng(const std::string& file, Pixels& out, std::string& error, int maxSide) {
    png_image image;
    if (!BeginRead(image, file, error, maxSide)) return false;
    // Asking for this format makes libpng convert grey, palette and 16-bit files itself.
    image.format = kArgbFormat;
    std::unique_ptr<uint32_t[]> data = FinishRead<uint32_t>(image, nullptr, error);
    if (!data) return false;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.data = std::move(data);
    return true;
}

bool WritePng(const std::string& file, const void* pixels, int width, int height, int pitch, uint32_t format,
              std::string& error) {
    // Three bytes a pixel, red first: what an RGB PNG holds.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // Rows are written width * 3 bytes apart without padding, which the stride of 0 in the write
    // call below relies on.
    if (SDL_ConvertPixels(width, height, format, pixels, pitch, SDL_PIXELFORMAT_RGB24, rgb.data(), width * 3) != 0) {
        error = SDL_GetError();
        return false;
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr)) {
        error = image.message;
        return false;
    }
    return true;
}

}  // namespace engine
