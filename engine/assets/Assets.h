#pragma once
// Loaded asset handles. Sprites and clips are shared and immutable; a null handle is "none".
#include <memory>
#include <string>

namespace engine {

struct SpriteData {
    std::string path;  // resource path without extension: the sprite's name
    std::string file;  // file on disk
    int width = 0;
    int height = 0;
};
using Sprite = std::shared_ptr<const SpriteData>;

struct ClipData {
    std::string path;
    std::string file;
    double length = 0;  // seconds
};
using Clip = std::shared_ptr<const ClipData>;

inline std::string NameOf(const Sprite& s) { return s ? s->path : std::string(); }
inline std::string NameOf(const Clip& c) { return c ? c->path : std::string(); }

}  // namespace engine
