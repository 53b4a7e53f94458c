#pragma once
// engine/assets/ may include engine/base only. No engine folder includes upward.
// Packaged content by path without extension, confined to the content folder.
#include <map>
#include <optional>
#include <string>

#include "engine/assets/Assets.h"

namespace engine {

class ResourceLoader {
public:
    static void SetRoot(const std::string& contentFolder);
    static const std::string& Root();

    // Text assets: the file as named, or with .txt or .json.
    static std::optional<std::string> LoadText(const std::string& path);
    static Sprite LoadSprite(const std::string& path);  // .png
    static Clip LoadClip(const std::string& path);      // .ogg, .wav

    // The file a path resolves to, or empty; refuses paths that leave the content folder.
    static std::string Resolve(const std::string& path, std::initializer_list<const char*> extensions);
    static bool IsSafePath(const std::string& path);
    // Images larger than this on a side are refused before decoding (kMaxImageSide, or
    // less when the renderer cannot hold that much).
    static void LimitImageSide(int pixels);
    static int ImageSideLimit();
    static void ClearCache();
    // Drops what was loaded from one content file (its path with extension), so the
    // next load reads it again.
    static void Forget(const std::string& file);
};

}  // namespace engine
