#pragma once
#include <optional>
#include <string>

namespace engine {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Reads only headers: enough for layout and for the virtual audio clock.
std::optional<ImageSize> ReadPngSize(const std::string& file);
// Length in seconds of an Ogg Vorbis or RIFF WAVE file.
std::optional<double> ReadClipLength(const std::string& file);

}  // namespace engine
