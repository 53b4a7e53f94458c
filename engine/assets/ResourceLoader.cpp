/*
 * Finds content files below one root folder and turns them into text, sprite or clip handles. Each
 * load passes through Resolve, which refuses paths that could leave the root and then tries the
 * allowed extensions. Sprites and clips are cached by their path without extension, while text is
 * read anew each time. Only headers are read here, to learn an image's size or a clip's length.
 * The root, the image limit and the caches are shared by all callers and have no lock.
 */
#include "engine/assets/ResourceLoader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/assets/MediaInfo.h"

namespace fs = std::filesystem;

namespace engine {

namespace {
std::string g_root = "content";
int g_imageSide = kMaxImageSide;
std::map<std::string, Sprite>& SpriteCache() {
    static std::map<std::string, Sprite> cache;
    return cache;
}
std::map<std::string, Clip>& ClipCache() {
    static std::map<std::string, Clip> cache;
    return cache;
}
}  // namespace

void ResourceLoader::SetRoot(const std::string& contentFolder) {
    g_root = contentFolder;
    // Cache keys are relative to the root, so entries from the old folder would answer for the new
    // one.
    ClearCache();
}

const std::string& ResourceLoader::Root() { return g_root; }

// Zero or a negative number restores kMaxImageSide, and a larger request is cut to it: 16384
// becomes 8192.
void ResourceLoader::LimitImageSide(int pixels) { g_imageSide = pixels > 0 ? std::min(pixels, kMaxImageSide) : kMaxImageSide; }
int ResourceLoader::ImageSideLimit() { return g_imageSide; }

void ResourceLoader::ClearCache() {
    SpriteCache().clear();
    ClipCache().clear();
}

void ResourceLoader::Forget(const std::string& file) {
    // Rebuilds the cache key: "bg/room.png" becomes "bg/room". Handles already given out keep
    // their data alive, as they share ownership.
    const std::string path = fs::path(file).replace_extension().generic_string();
    SpriteCache().erase(path);
    ClipCache().erase(path);
}

// Backslashes and colons are refused on every platform, which also rules out Windows separators
// and drive letters.
bool ResourceLoader::IsSafePath(const std::string& path) {
    if (path.empty() || path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    if (path.front() == '/' || path.find(':') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // Compares whole segments, so "a/../b" is refused while "a..b" passes.
        if (part == ".." || part == ".") return false;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

std::string ResourceLoader::Resolve(const std::string& path, std::initializer_list<const char*> extensions) {
    if (!IsSafePath(path)) {
        Log("resource path refused (outside the content folder): " + path);
        return {};
    }
    // The order of the list is the priority: with both .ogg and .wav present, LoadClip gets the
    // .ogg.
    for (const char* ext : extensions) {
        fs::path file = fs::path(g_root) / (path + ext);
        // With an error code the check returns false on a file system error instead of throwing.
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file.string();
    }
    return {};
}

std::optional<std::string> ResourceLoader::LoadText(const std::string& path) {
    std::string file = Resolve(path, {"", ".txt", ".json"});
    if (file.empty()) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) s.erase(0, 3);  // a BOM is not part of the text
    return s;
}

Sprite ResourceLoader::LoadSprite(const std::string& path) {
    auto& cache = SpriteCache();
    // Only successful loads are stored, so a missing or refused image is looked up again on the
    // next call.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = Resolve(path, {".png"});
    if (file.empty()) return nullptr;
    auto size = ReadPngSize(file);
    if (!size) {
        Log("not a PNG image: " + path);
        return nullptr;
    }
    // A damaged header can claim any size; decoding it would take seconds and gigabytes.
    if (size->width <= 0 || size->height <= 0 || size->width > g_imageSide || size->height > g_imageSide) {
        Log("image refused, " + std::to_string(size->width) + " x " + std::to_string(size->height) +
            " is larger than " + std::to_string(g_imageSide) + " on a side: " + path);
        return nullptr;
    }
    auto sprite = std::make_shared<SpriteData>(SpriteData{path, file, size->width, size->height});
    cache[path] = sprite;
    return sprite;
}

Clip ResourceLoader::LoadClip(const std::string& path) {
    auto& cache = ClipCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    std::string file = Resolve(path, {".ogg", ".wav"});
    if (file.empty()) return nullptr;
    ClipKind kind = ClipKind::NotAClip;
    auto length = ReadClipLength(file, &kind);
    // The kind separates a file that is no clip, which fails, from a recognised one whose length
    // cannot be read, which still loads.
    if (kind == ClipKind::NotAClip) {
        Log("unreadable sound clip: " + path);
        return nullptr;
    }
    // The decoder may still play it; only the virtual clock lacks its length.
    if (!length) Log("sound clip header unreadable, length unknown: " + path);
    // An unknown length is stored as 0, so a reader of the clip cannot tell it from a truly empty
    // one.
    auto clip = std::make_shared<ClipData>(ClipData{path, file, length.value_or(0)});
    cache[path] = clip;
    return clip;
}

}  // namespace engine
