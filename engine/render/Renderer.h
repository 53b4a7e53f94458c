#pragma once
// engine/render/ may include engine/base, engine/assets and engine/core. No engine folder includes upward.
// Draws a scene tree with an SDL renderer: children after their parent, later siblings
// on top; images tinted by colour × the group alphas above them; masks clip their
// children; text laid out by TextLayout. Textures and rendered text are cached.
//
// A slider's child named "Fill" is shown up to the slider's value and its child named
// "Handle" sits at the value, so slider art follows the value without code.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Widgets.h"
#include "engine/render/DecodedImage.h"
#include "engine/render/Letterbox.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

class Scene;

// One thing to draw, in canvas pixels.
struct DrawItem {
    enum class Kind { Sprite, Fill, Text } kind = Kind::Fill;
    Rect dst;
    Rect clip;
    bool clipped = false;
    const SpriteData* sprite = nullptr;  // Sprite
    const TextLabel* label = nullptr;    // Text
    Color color;                         // tint; alpha includes the group alphas
};

struct RenderStats {
    int itemsDrawn = 0;
    int textRenders = 0;     // labels rendered by the font this frame (cache misses)
    int textureLoads = 0;    // images decoded this frame
};

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // What the scene shows now, in drawing order.
    static std::vector<DrawItem> Collect(Scene& scene);
    static void Collect(Scene& scene, std::vector<DrawItem>& into);  // reuses the vector's room
    // A digest of a frame's items: equal digests draw the same picture.
    uint64_t Digest(const std::vector<DrawItem>& items);

    // Clears the output to black and draws the items through the letterbox.
    void Draw(const std::vector<DrawItem>& items, const Letterbox& box, int outputWidth, int outputHeight);
    void Draw(Scene& scene, const Letterbox& box, int outputWidth, int outputHeight) {
        Draw(Collect(scene), box, outputWidth, outputHeight);
    }

    const RenderStats& Stats() const { return stats_; }
    // For a frame with nothing to draw: decodes ahead, one at a time on a worker, the
    // images the scene holds outside the canvas (a parked wipe panel), so that none decodes
    // in the frame it slides in, and none holds up the frames meanwhile. Makes the texture
    // of one that is ready. False when there is nothing left to decode.
    bool DecodeOneParked(const std::vector<DrawItem>& items);
    // Waits for the parked image being decoded, if any, and makes its texture.
    void FinishParked();
    // Frees textures and rendered text not drawn for a while, and the least recently
    // drawn images beyond the image budget, so a long day of pictures stays bounded.
    void Sweep(int maxIdleFrames);
    static constexpr size_t kImageBudgetBytes = 96u << 20;
    // Pixel memory held by image textures (4 bytes a pixel).
    size_t ImageBytes() const;
    void KeepImagesWithin(size_t budget);
    // Memory held by parked palette images decoded ahead, not yet shown.
    size_t KeptBytes() const;
    void Clear();
    // An image file changed on disk: decoded again at its next draw.
    void Forget(const std::string& file);

private:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // the whole image
        Ink ink;                    // what the texture holds, inside the whole image
        bool opaque = false;
        // An opaque image of one colour (a wipe's black panel) is drawn as a filled
        // rectangle and holds no pixels at all.
        bool solid = false;
        uint8_t rgb[3] = {0, 0, 0};
        uint64_t lastUsed = 0;
        size_t Bytes() const { return texture ? static_cast<size_t>(ink.w) * static_cast<size_t>(ink.h) * 4 : 0; }
    };
    // A label's text rendered whole (its typing target while typing); a typing label
    // shows the part of it that has been reached.
    struct TextLine {
        int y0 = 0, y1 = 0;            // the line's band of rows in the texture
        std::vector<uint32_t> index;   // each glyph's character position …
        std::vector<int> right;        // … and the column where its ink ends
    };
    struct TextEntry {
        std::string key;
        Texture tex;
        float offsetX = 0, offsetY = 0;  // texture's top-left inside the label box
        size_t characters = 0;           // of the whole text
        std::vector<TextLine> lines;
    };
    // Decodes in parallel the images this frame draws for the first time.
    void DecodeAhead(const std::vector<DrawItem>& items, size_t first);
    void FreeDecoded();
    Texture* SpriteTexture(const SpriteData& sprite);
    // The sprite resampled to the size it is drawn at: the software renderer blends
    // unscaled copies several times faster than it scales while blending.
    Texture* ScaledTexture(const SpriteData& sprite, Texture& original, int width, int height);
    SDL_Texture* MakeTexture(SDL_Surface* argb, bool opaque);
    // A texture of a freshly decoded image (any true-colour format).
    SDL_Texture* ImageTexture(SDL_Surface* decoded, bool opaque);
    TextEntry* LabelTexture(const TextLabel& label, const Rect& box);
    void DrawText(const DrawItem& item, const Letterbox& box);
    bool IsOpaqueCover(const DrawItem& item);

    // A parked image decoding on a worker; the game thread alone makes its texture.
    struct ParkedDecode {
        SpriteData sprite;
        uint64_t generation = 0;
        DecodedImage image;
        std::atomic<bool> done{false};
        std::thread worker;
    };
    void TakeParked();

    SDL_Renderer* sdl_;
    std::unique_ptr<ParkedDecode> parked_;
    uint64_t generation_ = 0;  // counts Clear and Forget: a decode begun before either is dropped
    std::unordered_map<std::string, Texture> sprites_;
    std::unordered_map<std::string, Texture> scaled_;  // file + drawn size
    std::unordered_map<std::string, int> rescales_;     // per file, reset by Sweep
    bool software_ = false;
    std::unordered_map<const TextLabel*, TextEntry> texts_;
    std::unordered_map<std::string, DecodedImage> decoded_;  // decoded ahead, textures not yet made
    std::unordered_map<std::string, DecodedImage> kept_;     // parked images decoded ahead, not yet shown
    RenderStats stats_;
    uint64_t frame_ = 0;
};

// The text-cache key of a label in a box: everything that changes its pixels.
std::string TextKey(const TextLabel& label, float width, float height);

}  // namespace engine
