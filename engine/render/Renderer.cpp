/*
 * Turns a scene into a flat list of draw items and paints that list with SDL. Collect walks the
 * object tree back to front, Digest hashes the list so two frames can be compared, and Draw paints
 * it through a letterbox. Draw advances frame_, and cached textures are stamped with it so that
 * Sweep and KeepImagesWithin can tell which have gone unused. Decoded images pass through decoded_
 * within a frame, or wait in kept_ as palette indices, before SpriteTexture makes them textures.
 * Worker threads just decode; the maps and SDL's renderer are touched on the calling thread.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <type_traits>
#include <typeinfo>

#include "engine/base/Log.h"
#include "engine/assets/ResourceLoader.h"
#include "engine/core/Scene.h"
#include "engine/render/DecodedImage.h"
#include "engine/render/Fonts.h"
#include "engine/render/PngFile.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {

// Clamps first, so colours beyond 0..1 cannot wrap around in the cast; 0.5 becomes 127.5 and
// rounds to 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

struct Walker {
    std::vector<DrawItem>& out;

    // Alpha and clip are passed by value, so a group or mask changes them for its own subtree and
    // leaves its siblings alone. The clip means something only while clipped is true.
    void Visit(const SceneObject& o, Vec2 parentCentre, float alpha, Rect clip, bool clipped, float shiftX) {
        if (!o.ActiveSelf()) return;
        // One pass over the components by exact type: this walk runs every frame, idle
        // ones included, and dynamic casts per widget kind cost more than the rest.
        const Image* img = nullptr;
        const TextLabel* t = nullptr;
        const Group* g = nullptr;
        const Slider* slider = nullptr;
        const Button* button = nullptr;
        bool mask = false;
        for (auto& c : o.Components()) {
            // The type must match exactly: a class derived from one of these is passed over. Of
            // several components of one kind the first is used.
            const std::type_info& type = typeid(*c);
            if (type == typeid(Image)) img = img ? img : static_cast<const Image*>(c.get());
            else if (type == typeid(TextLabel)) t = t ? t : static_cast<const TextLabel*>(c.get());
            else if (type == typeid(Group)) g = g ? g : static_cast<const Group*>(c.get());
            else if (type == typeid(Mask)) mask = true;
            else if (type == typeid(Slider)) slider = slider ? slider : static_cast<const Slider*>(c.get());
            else if (type == typeid(Button)) button = button ? button : static_cast<const Button*>(c.get());
        }
        Vec2 local = o.LocalCentre();
        // Scene y grows upwards and canvas y downwards, hence the subtraction: a child 100 above a
        // parent centred at y 540 is centred at 440.
        Vec2 centre{parentCentre.x + local.x + shiftX, parentCentre.y - local.y};
        if (g) alpha *= g->alpha;
        if (alpha <= 0) return;  // nothing below a transparent group shows
        Rect rect{centre.x - o.size.x / 2, centre.y - o.size.y / 2, o.size.x, o.size.y};

        if (img && img->enabled) AddImage(*img, button, rect, alpha, clip, clipped);
        if (t && t->enabled && !t->Text().empty()) {
            DrawItem item;
            item.kind = DrawItem::Kind::Text;
            item.dst = rect;
            // A bare pointer, which Draw and Digest follow later, so the label must outlive the
            // list.
            item.label = t;
            item.color = t->color;
            item.color.a *= alpha;
            item.clip = clip;
            item.clipped = clipped;
            if (item.color.a > 0) out.push_back(item);
        }
        // The object's own image and text are already added, so a mask cuts its children and not
        // itself. Nested masks leave the part they share.
        if (mask) {
            clip = clipped ? Intersect(clip, rect) : rect;
            clipped = true;
        }
        float fraction = 0;
        if (slider) {
            float span = slider->maxValue - slider->minValue;
            // Equal minimum and maximum count as empty instead of dividing by zero. From 0 to 10,
            // a value of 2.5 gives 0.25.
            fraction = span != 0 ? std::clamp((slider->Value() - slider->minValue) / span, 0.0f, 1.0f) : 0;
        }
        for (auto& child : o.Children()) {
            if (slider && child->Name() == "Fill") {
                // The fill keeps its full size and is revealed by clipping: a slider 200 wide at
                // 0.25 shows the first 50 pixels. The clip reaches a canvas height above and
                // below, so fill art taller than the slider is not cut by it.
                Rect fill{rect.x, rect.y - kCanvasHeight, rect.w * fraction, rect.h + 2 * kCanvasHeight};
                Visit(*child, centre, alpha, clipped ? Intersect(clip, fill) : fill, true, 0);
            } else if (slider && child->Name() == "Handle") {
                // The handle's own x is taken as an offset from the value's point.
                float valueX = rect.x + rect.w * fraction - centre.x;
                // For a slider 200 wide at 0.25 the shift is -50 from its centre. The handle's
                // children need no shift of their own, as they are placed from its moved centre.
                Visit(*child, centre, alpha, clip, clipped, valueX);
            } else {
                Visit(*child, centre, alpha, clip, clipped, 0);
            }
        }
    }

    void AddImage(const Image& img, const Button* b, Rect rect, float alpha, Rect clip, bool clipped) {
        DrawItem item;
        item.color = img.color;
        if (b && !b->interactable) {
            item.color.r *= b->disabledColor.r;
            item.color.g *= b->disabledColor.g;
            item.color.b *= b->disabledColor.b;
            item.color.a *= b->disabledColor.a;
        }
        item.color.a *= alpha;
        if (item.color.a <= 0) return;
        Sprite sprite = img.sprite;
        if (b && b->pressed && b->pressedSprite) sprite = b->pressedSprite;
        item.clip = clip;
        item.clipped = clipped;
        if (sprite) {
            item.kind = DrawItem::Kind::Sprite;
            item.sprite = sprite.get();
            // The smaller ratio fits the whole sprite and the remainder is split: 200 by 100 in a
            // 100 by 100 box is scaled by 0.5 to 100 by 50, 25 down.
            if (img.preserveAspect && sprite->width > 0 && sprite->height > 0 && rect.w > 0 && rect.h > 0) {
                float s = std::min(rect.w / static_cast<float>(sprite->width), rect.h / static_cast<float>(sprite->height));
                float w = static_cast<float>(sprite->width) * s, h = static_cast<float>(sprite->height) * s;
                rect = {rect.x + (rect.w - w) / 2, rect.y + (rect.h - h) / 2, w, h};
            }
        } else if (img.box) {
            item.kind = DrawItem::Kind::Fill;
        } else {
            return;  // no sprite (perhaps one that failed to load) and no box asked for
        }
        item.dst = rect;
        if (rect.w > 0 && rect.h > 0) out.push_back(item);
    }
};

uint64_t Mix(uint64_t h, const void* data, size_t n) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}
template <class T>
uint64_t MixValue(uint64_t h, const T& v) {
    // Hashes the value's raw bytes, so T should have no padding, whose stray contents would make
    // equal values differ. A pointer counts by address.
    return Mix(h, &v, sizeof v);
}

SDL_FRect ToSdl(const Rect& r) { return {r.x, r.y, r.w, r.h}; }

}  // namespace

namespace {

// Everything of a label that changes the pixels of its rendered text, in one list so
// that the cache key and the frame digest cannot drift apart. Colours are painted into
// the pixels (modulated copies are slow in software); alpha is not, so fades cost no
// new rendering.
template <class Visit>
void TextFields(const TextLabel& label, float width, float height, Visit&& visit) {
    visit(label.LayoutSource());
    visit(label.fontSize);
    visit(label.bold);
    visit(static_cast<int>(label.align));
    visit(static_cast<int>(label.verticalAlign));
    // Sizes are rounded to whole pixels, so a label that grows by a fraction of one may keep its
    // rendered text. Line spacing keeps three decimals: 1.25 becomes 1250.
    visit(std::lround(width));
    visit(std::lround(height));
    visit(std::lround(label.lineSpacing * 1000));
    visit(Byte(label.color.r));
    visit(Byte(label.color.g));
    visit(Byte(label.color.b));
}

}  // namespace

std::string TextKey(const TextLabel& label, float width, float height) {
    std::string key;
    TextFields(label, width, height, [&](const auto& v) {
        if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) key += v;
        else key += std::to_string(v);
        // The separator ends each field; without it a size of 1 followed by 23 would read the same
        // as 12 followed by 3.
        key += '\x1f';
    });
    return key;
}

Renderer::Renderer(SDL_Renderer* sdl) : sdl_(sdl) {
    SDL_RendererInfo info;
    bool known = SDL_GetRendererInfo(sdl_, &info) == 0;
    software_ = known && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Images the device cannot hold as one texture are refused before decoding.
    if (known && info.max_texture_width > 0 && info.max_texture_height > 0)
        ResourceLoader::LimitImageSide(std::min(info.max_texture_width, info.max_texture_height));
}

// Destroys textures that belong to sdl_, so the SDL renderer must still exist at this point.
Renderer::~Renderer() { Clear(); }

void Renderer::Clear() {
    // Raised before the worker is joined, so TakeParked sees an outdated generation and drops the
    // image instead of making a texture that is destroyed at once.
    ++generation_;
    FinishParked();
    for (auto& [k, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : scaled_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    scaled_.clear();
    rescales_.clear();
    for (auto& [k, t] : texts_)
        if (t.tex.texture) SDL_DestroyTexture(t.tex.texture);
    sprites_.clear();
    texts_.clear();
    FreeDecoded();
    kept_.clear();
}

void Renderer::Forget(const std::string& file) {
    // The worker may still be reading the old file. Rather than wait here, the new generation has
    // its result thrown away when it is taken, and a later draw decodes the file afresh.
    if (parked_ && parked_->sprite.file == file) ++generation_;
    if (auto it = sprites_.find(file); it != sprites_.end()) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        sprites_.erase(it);
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        // A prefix test on the keys ScaledTexture builds, such as a.png@100x50. Including the @
        // keeps files whose names merely begin alike.
        if (it->first.rfind(file + "@", 0) == 0) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    decoded_.erase(file);
    kept_.erase(file);
    rescales_.erase(file);
}

void Renderer::FreeDecoded() { decoded_.clear(); }

void Renderer::Sweep(int maxIdleFrames) {
    // Adding to the stamp avoids subtracting unsigned numbers. Last used in frame 100 with a limit
    // of 60, an entry is idle from frame 161.
    auto idle = [&](uint64_t last) { return frame_ > last + static_cast<uint64_t>(maxIdleFrames); };
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (idle(it->second.lastUsed)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (idle(it->second.lastUsed)) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    // Gives sprites that were changing size a new allowance of scaled copies, on sweeps that fall
    // on a multiple of 60 frames.
    if (frame_ % 60 == 0) rescales_.clear();
    for (auto it = kept_.begin(); it != kept_.end();)
        it = idle(it->second.lastSeen) ? kept_.erase(it) : std::next(it);
    KeepImagesWithin(kImageBudgetBytes);
    // These entries are keyed by label address and the label is not followed here, so it may
    // already have been destroyed. Text textures are not part of the image budget.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (idle(it->second.tex.lastUsed)) {
            if (it->second.tex.texture) SDL_DestroyTexture(it->second.tex.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

size_t Renderer::ImageBytes() const {
    size_t bytes = 0;
    for (auto* cache : {&sprites_, &scaled_})
        for (auto& [key, t] : *cache) bytes += t.Bytes();
    return bytes;
}

size_t Renderer::KeptBytes() const {
    size_t bytes = 0;
    for (auto& [file, image] : kept_)
        if (image.indexed.index) bytes += static_cast<size_t>(image.indexed.width) * static_cast<size_t>(image.indexed.height);
    return bytes;
}

// Images stamped with the current frame are not candidates, so the total can stay over the budget
// when they alone exceed it.
void Renderer::KeepImagesWithin(size_t budget) {
    size_t bytes = ImageBytes();
    if (bytes <= budget) return;
    // Least recently drawn first; what this frame drew stays.
    struct Entry {
        uint64_t lastUsed;
        std::unordered_map<std::string, Texture>* cache;
        std::string key;
    };
    std::vector<Entry> entries;
    for (auto* cache : {&sprites_, &scaled_})
        for (auto& [key, t] : *cache)
            if (t.lastUsed < frame_) entries.push_back({t.lastUsed, cache, key});
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.lastUsed < b.lastUsed; });
    for (auto& e : entries) {
        if (bytes <= budget) break;
        auto it = e.cache->find(e.key);
        bytes -= it->second.Bytes();
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        e.cache->erase(it);
    }
}

std::vector<DrawItem> Renderer::Collect(Scene& scene) {
    std::vector<DrawItem> items;
    Collect(scene, items);
    return items;
}

void Renderer::Collect(Scene& scene, std::vector<DrawItem>& items) {
    items.clear();
    Walker w{items};
    w.Visit(scene.Root(), {kCanvasWidth / 2, kCanvasHeight / 2}, 1, {}, false, 0);
}

uint64_t Renderer::Digest(const std::vector<DrawItem>& items) {
    uint64_t h = 1469598103934665603ull;
    for (auto& it : items) {
        h = MixValue(h, it.kind);
        h = MixValue(h, it.dst);
        h = MixValue(h, it.clipped);
        if (it.clipped) h = MixValue(h, it.clip);
        h = MixValue(h, it.color);
        h = MixValue(h, it.sprite);
        if (const TextLabel* l = it.label) {
            // What TextKey holds, hashed without building the string, and how much of it shows.
            TextFields(*l, it.dst.w, it.dst.h, [&](const auto& v) {
                if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) h = Mix(h, v.data(), v.size());
                else h = MixValue(h, v);
            });
            // The shown count is not among TextFields, as it does not alter the texture; the
            // digest needs it to notice a label that is typing.
            h = MixValue(h, l->ShownCharacters());
        }
    }
    return h;
}

namespace {

constexpr Rect kCanvas{0, 0, kCanvasWidth, kCanvasHeight};
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

SDL_Texture* Renderer::MakeTexture(SDL_Surface* argb, bool opaque) {
    if (!opaque) return SDL_CreateTextureFromSurface(sdl_, argb);
    // Without an alpha channel the texture can share the output's format and be copied
    // straight across.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(argb, SDL_PIXELFORMAT_RGB888, 0);
    if (!rgb) return SDL_CreateTextureFromSurface(sdl_, argb);
    SDL_Texture* t = SDL_CreateTextureFromSurface(sdl_, rgb);
    SDL_FreeSurface(rgb);
    return t;
}

void Renderer::DecodeAhead(const std::vector<DrawItem>& items, size_t first) {
    std::vector<std::string> files;
    for (size_t i = first; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        if (it.kind != DrawItem::Kind::Sprite || !it.sprite || !Overlaps(it.dst, kCanvas)) continue;
        const std::string& file = it.sprite->file;
        if (sprites_.count(file) || decoded_.count(file) || kept_.count(file) || (parked_ && parked_->sprite.file == file) ||
            std::find(files.begin(), files.end(), file) != files.end())
            continue;
        files.push_back(file);
    }
    if (files.size() < 2) return;
    // Several new images in one frame (the first frame, a new scene): decoded side by side
    // on short-lived workers. They only decode; textures are made here, on this thread.
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    // This thread works too, so one worker fewer than files is enough: 5 files on 8 cores give
    // min(4, 7, 3) = 3 workers, and 2 files give 1.
    size_t workers = std::min<size_t>({files.size() - 1, std::max(1u, cores - 1), 3});
    std::vector<DecodedImage> images(files.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // fetch_add hands an index to one thread only, and the vector already has its final size,
        // so the threads write to separate elements without a lock.
        for (size_t i; (i = next.fetch_add(1)) < files.size();) images[i] = DecodeImage(files[i]);
    };
    std::vector<std::thread> threads;
    for (size_t w = 0; w < workers; ++w) threads.emplace_back(work);
    work();
    // The workers use locals of this function by reference, so they must end before it returns;
    // decoded_ is filled after that, by this thread alone.
    for (auto& t : threads) t.join();
    for (size_t i = 0; i < files.size(); ++i) decoded_[files[i]] = std::move(images[i]);
}

// Advances background decoding by one step per call: start a job, leave it running, or take its
// result. False means no off-canvas sprite is waiting to be decoded.
bool Renderer::DecodeOneParked(const std::vector<DrawItem>& items) {
    if (parked_) {
        if (!parked_->done) return true;
        TakeParked();
        return true;
    }
    for (const DrawItem& it : items) {
        if (it.kind != DrawItem::Kind::Sprite || !it.sprite || Overlaps(it.dst, kCanvas)) continue;
        // SpriteTexture records failed files in sprites_ as well, so a broken image is not tried
        // again on each call.
        if (sprites_.count(it.sprite->file) || kept_.count(it.sprite->file)) continue;
        parked_ = std::make_unique<ParkedDecode>();
        // A copy, since the scene may let go of the sprite while the worker runs.
        parked_->sprite = *it.sprite;
        parked_->generation = generation_;
        ParkedDecode* job = parked_.get();
        // The worker holds a plain pointer to the job. That stays valid because the job sits on
        // the heap, where moving the unique_ptr does not move it, and TakeParked joins before it
        // is freed.
        job->worker = std::thread([job] {
            job->image = DecodeImageToKeep(job->sprite.file);
            job->done = true;
        });
        return true;
    }
    return false;
}

void Renderer::FinishParked() {
    if (parked_) TakeParked();
}

void Renderer::TakeParked() {
    // parked_ has to be empty before SpriteTexture is called below, or that would find the same
    // file still parked and call back into here.
    std::unique_ptr<ParkedDecode> job = std::move(parked_);
    job->worker.join();
    if (job->generation != generation_ || sprites_.count(job->sprite.file)) return;
    // A palette image waits as its indices, a quarter of its size, until it comes in;
    // any other is made a texture now.
    if (job->image.indexed.index) {
        // Stamped now, or the next Sweep could count the image as idle before it was seen.
        job->image.lastSeen = frame_;
        kept_[job->sprite.file] = std::move(job->image);
        return;
    }
    decoded_[job->sprite.file] = std::move(job->image);
    SpriteTexture(job->sprite);
}

SDL_Texture* Renderer::ImageTexture(SDL_Surface* decoded, bool opaque) {
    // The software renderer's streaming texture is its pixel memory itself: the decoded
    // pixels are converted once, straight into it, instead of through whole-image copies.
    if (!software_) return opaque ? MakeTexture(decoded, true) : SDL_CreateTextureFromSurface(sdl_, decoded);
    Uint32 format = opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
    SDL_Texture* t = SDL_CreateTexture(sdl_, format, SDL_TEXTUREACCESS_STREAMING, decoded->w, decoded->h);
    if (!t) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    bool converted = SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0;
    if (converted) {
        SDL_LockSurface(decoded);
        converted = SDL_ConvertPixels(decoded->w, decoded->h, decoded->format->format, decoded->pixels, decoded->pitch,
                                      format, pixels, pitch) == 0;
        SDL_UnlockSurface(decoded);
        SDL_UnlockTexture(t);
    }
    if (!converted) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    return t;
}

Renderer::Texture* Renderer::SpriteTexture(const SpriteData& sprite) {
    auto it = sprites_.find(sprite.file);
    // Sliding in while still decoding on the worker: the rest of that decode is awaited.
    if (it == sprites_.end() && parked_ && parked_->sprite.file == sprite.file) {
        TakeParked();
        it = sprites_.find(sprite.file);
    }
    if (it == sprites_.end()) {
        Texture t;
        DecodedImage image;
        bool decodedNow = true;
        if (auto ready = decoded_.find(sprite.file); ready != decoded_.end()) {
            image = std::move(ready->second);
            decoded_.erase(ready);
        } else if (auto kept = kept_.find(sprite.file); kept != kept_.end()) {
            image = std::move(kept->second);
            kept_.erase(kept);
            image.pixels = image.indexed.Expand();  // a look-up a pixel, no decoding
            image.indexed = {};
            decodedNow = false;
        } else {
            image = DecodeImage(sprite.file);
        }
        if (image.width > 0) {
            if (decodedNow) ++stats_.textureLoads;
            t.opaque = image.opaque;  // fully opaque images are drawn without blending
            t.solid = image.solid;
            std::memcpy(t.rgb, image.rgb, sizeof t.rgb);
            t.width = image.width;
            t.height = image.height;
            t.ink = image.ink;
            // A single-coloured image needs no texture: Draw fills its rectangle with rgb. Of the
            // others just the ink rectangle is uploaded, while width and height keep the full size
            // that Draw places it by.
            if (!t.solid) {
                SDL_Surface* view = image.pixels.data ? ViewOf(image.pixels, t.ink) : nullptr;
                t.texture = view ? ImageTexture(view, t.opaque) : nullptr;
                if (view) SDL_FreeSurface(view);
                if (!t.texture) image.error = SDL_GetError();
            }
        }
        if (!t.texture && !t.solid) Log("image could not be drawn: " + sprite.path + " (" + image.error + ")");
        // Failures are stored too, without a texture, so a broken file is not decoded and logged
        // again in each frame.
        it = sprites_.emplace(sprite.file, t).first;
    }
    it->second.lastUsed = frame_;
    // Points into an unordered_map, where later insertions do not move entries; it holds until
    // Sweep, Forget, Clear or KeepImagesWithin erases the entry.
    return it->second.texture || it->second.solid ? &it->second : nullptr;
}

// Resamples a sprite once for its drawn size, for the software renderer alone. When there is no
// need for a copy, or none can be made, the original comes back, so the result is never null.
Renderer::Texture* Renderer::ScaledTexture(const SpriteData& sprite, Texture& original, int width, int height) {
    if (!software_ || width <= 0 || height <= 0 || (width == original.width && height == original.height)) return &original;
    std::string key = sprite.file + "@" + std::to_string(width) + "x" + std::to_string(height);
    auto it = scaled_.find(key);
    // The count rises with each size not found, so up to four copies are made for a file and a
    // fifth new size is turned away until the count is cleared. Copies over 8,294,400 pixels are
    // turned away too.
    if (it == scaled_.end()) {
        // A sprite whose drawn size keeps changing (a zoom) is scaled while drawing instead.
        if (++rescales_[sprite.file] > 4 || width * height > 4 * 1920 * 1080) return &original;
        Texture t;
        Pixels pixels;
        std::string error;
        // The decoded pixels were let go once the first texture was made, so the file is read
        // again.
        SDL_Surface* s = ReadPng(sprite.file, pixels, error) ? ViewOf(pixels) : nullptr;
        if (s) {
            ++stats_.textureLoads;
            if (SDL_Surface* d = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
                if (SDL_SoftStretchLinear(s, nullptr, d, nullptr) == 0) {
                    t.opaque = original.opaque;
                    t.width = width;
                    t.height = height;
                    t.ink = ScaledInk(original.ink, original.width, original.height, width, height);
                    SDL_Surface* part = PartOf(d, t.ink);
                    t.texture = MakeTexture(part ? part : d, t.opaque);
                    if (part) SDL_FreeSurface(part);
                }
                SDL_FreeSurface(d);
            }
            SDL_FreeSurface(s);
        }
        if (!t.texture) return &original;
        it = scaled_.emplace(key, t).first;
    }
    it->second.lastUsed = frame_;
    return &it->second;
}

namespace {

// The painted text's extent inside the label box: lines wider than the box (a word
// alone wider than it, or a label without a width) and text taller than it are cut at
// the box, so the surface never outgrows the label.
struct TextFrame {
    int w = 0, h = 0;
    float left = 0, top = 0;  // the surface's top-left inside the label box
};

// Works out the surface size and its offset in the box. A block of empty lines gives 0 by 0, on
// which LabelTexture gives up.
TextFrame FrameText(const TextBlock& block, const TextLabel& label, const Rect& box) {
    float minX = 0, maxX = 0;
    bool first = true;
    for (auto& line : block.lines) {
        if (line.glyphs.empty()) continue;
        minX = first ? line.x : std::min(minX, line.x);
        maxX = first ? line.x + line.width : std::max(maxX, line.x + line.width);
        first = false;
    }
    TextFrame f;
    if (first) return f;  // only empty lines
    float lineHeight = std::max(static_cast<float>(Fonts::Height(block.fontSize, label.bold)), block.lineAdvance);
    // The last line counts with its full glyph height: a block 60 high with an advance of 20 and a
    // font height of 24 needs 64.
    float height = block.height - block.lineAdvance + lineHeight;
    float maxW = box.w > 0 ? box.w + 2 : kCanvasWidth;
    float maxH = box.h > 0 ? std::max(box.h, lineHeight) : kCanvasHeight;
    if (box.w > 0) {
        minX = std::max(minX, -1.0f);
        maxX = std::min(maxX, box.w + 1);
    }
    f.w = static_cast<int>(std::ceil(std::min(maxX - minX + 2, maxW)));
    f.h = static_cast<int>(std::ceil(std::min(height, maxH)));
    f.left = minX;
    if (box.h > 0 && label.verticalAlign != TextVerticalAlign::Top) {
        // A box 100 high with a 60 high block has 40 to spare: Middle starts at 20, the other
        // alignment at 40. Text taller than its box starts at the top.
        float room = box.h - block.height;
        f.top = label.verticalAlign == TextVerticalAlign::Middle ? room / 2 : room;
        f.top = std::max(f.top, 0.0f);
    }
    return f;
}

// Paints the laid-out glyphs in their run colours onto a cleared ARGB surface. Where
// glyphs overlap, coverage adds up and the stronger one gives the colour.
void PaintGlyphs(const TextBlock& block, const TextLabel& label, const TextFrame& f, SDL_Surface* surface) {
    const int fontHeight = Fonts::Height(block.fontSize, label.bold);
    SDL_LockSurface(surface);
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    const size_t pitch = static_cast<size_t>(surface->pitch);
    for (auto& line : block.lines) {
        // Centres the glyphs in the line's advance: 30 with a font height of 24 puts them 3 below
        // line.y. f.top is not used here, as DrawText adds it.
        int ly = static_cast<int>(std::lround(line.y + (block.lineAdvance - static_cast<float>(fontHeight)) / 2));
        for (auto& g : line.glyphs) {
            const GlyphImage* image = Fonts::Image(g.code, block.fontSize, label.bold);
            if (!image) continue;
            int gx = static_cast<int>(std::lround(line.x - f.left + g.x)) + image->left;
            int gy = ly + image->top;
            // The label's own alpha is left to DrawText, which applies it to the whole texture;
            // painting it here as well would apply it twice. Run colours have theirs painted in.
            bool base = g.color == label.color;
            Uint32 rgb = (Uint32{Byte(g.color.r)} << 16) | (Uint32{Byte(g.color.g)} << 8) | Byte(g.color.b);
            float ra = base ? 1.0f : std::clamp(g.color.a, 0.0f, 1.0f);
            // Bounds the loops to the surface: with gx -3 the first 3 columns are skipped, and
            // with gx 95 on a surface 100 wide 5 remain. Without this the writes below would leave
            // the surface.
            int x0 = std::max(0, -gx), x1 = std::min(image->width, f.w - gx);
            int y0 = std::max(0, -gy), y1 = std::min(image->height, f.h - gy);
            for (int y = y0; y < y1; ++y) {
                auto* row = reinterpret_cast<Uint32*>(pixels + static_cast<size_t>(gy + y) * pitch);
                const uint8_t* cover = image->alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(image->width);
                for (int x = x0; x < x1; ++x) {
                    Uint32 a = cover[x];
                    if (!a) continue;
                    if (ra < 1) a = static_cast<Uint32>(static_cast<float>(a) * ra);
                    Uint32& px = row[gx + x];
                    Uint32 old = px >> 24;
                    // Coverage combines without passing 255: 128 over 128 gives 256 - 64 = 192.
                    Uint32 sum = old + a - old * a / 255;
                    px = (sum << 24) | (a >= old ? rgb : (px & 0xFFFFFF));
                }
            }
        }
    }
    SDL_UnlockSurface(surface);
}

}  // namespace

Renderer::TextEntry* Renderer::LabelTexture(const TextLabel& label, const Rect& box) {
    std::string key = TextKey(label, box.w, box.h);
    // Keyed by the label's address, with the key string telling whether its text, size or colours
    // have changed since, or another label now lives there.
    TextEntry& e = texts_[&label];
    e.tex.lastUsed = frame_;
    if (e.key == key && e.tex.texture) return &e;
    // Destroyed before the reset, which would lose the pointer. The reset also clears the old line
    // bands, which would otherwise mix with the new ones.
    if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
    e = TextEntry{};
    e.key = key;
    e.tex.lastUsed = frame_;
    if (!Fonts::Get(label.fontSize, label.bold)) return nullptr;
    ++stats_.textRenders;

    TextBlock block = LayOutLabel(label, box.w, box.h);
    if (block.cut)
        Log("text does not fit its label even at the smallest size and is cut: " +
            (label.ObjectPtr() ? label.ObjectPtr()->Name() : std::string("?")));
    TextFrame f = FrameText(block, label, box);
    if (f.w <= 0 || f.h <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, f.w, f.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    SDL_FillRect(surface, nullptr, 0x00FFFFFF);
    PaintGlyphs(block, label, f, surface);
    e.tex.texture = SDL_CreateTextureFromSurface(sdl_, surface);
    e.tex.width = f.w;
    e.tex.height = f.h;
    e.tex.ink = {0, 0, f.w, f.h};
    SDL_FreeSurface(surface);
    if (!e.tex.texture) return nullptr;
    SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
    e.offsetX = f.left;
    e.offsetY = f.top;
    e.characters = block.characters;
    // Row bands split between the lines, so a typing label can show part of each.
    for (size_t li = 0; li < block.lines.size(); ++li) {
        const auto& line = block.lines[li];
        TextLine t;
        // The first band starts at 0 and the last runs to f.h, so glyph parts beyond the line's
        // own advance are still copied.
        t.y0 = li == 0 ? 0 : static_cast<int>(std::lround(line.y));
        t.y1 = li + 1 == block.lines.size() ? f.h : static_cast<int>(std::lround(line.y + block.lineAdvance));
        t.y1 = std::min(t.y1, f.h);
        for (auto& g : line.glyphs) {
            // index and right run in parallel, and DrawText searches index by bisection, so the
            // glyphs of a line must come in ascending order.
            t.index.push_back(g.index);
            t.right.push_back(std::clamp(static_cast<int>(std::lround(line.x - f.left + g.x + g.advance)), 0, f.w));
        }
        e.lines.push_back(std::move(t));
    }
    return &e;
}

void Renderer::DrawText(const DrawItem& item, const Letterbox& box) {
    TextEntry* e = LabelTexture(*item.label, item.dst);
    if (!e) return;
    SDL_SetTextureColorMod(e->tex.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(e->tex.texture, Byte(item.color.a));
    float x = item.dst.x + e->offsetX, y = item.dst.y + e->offsetY;
    size_t shown = item.label->ShownCharacters();
    if (shown >= e->characters) {
        SDL_FRect r = ToSdl(box.ToOutput({x, y, static_cast<float>(e->tex.width), static_cast<float>(e->tex.height)}));
        SDL_RenderCopyF(sdl_, e->tex.texture, nullptr, &r);
        return;
    }
    // Typing: each line up to the last character reached, the rest of the text unseen.
    for (auto& line : e->lines) {
        // Counts the line's glyphs whose index is below shown: indices 0 to 4 with 3 shown give n
        // = 3, and the copy ends at right[2].
        size_t n = static_cast<size_t>(std::lower_bound(line.index.begin(), line.index.end(), shown) - line.index.begin());
        if (n > 0 && line.y1 > line.y0) {
            SDL_Rect src{0, line.y0, line.right[n - 1], line.y1 - line.y0};
            SDL_FRect r = ToSdl(box.ToOutput({x, y + static_cast<float>(line.y0), static_cast<float>(src.w),
                                              static_cast<float>(src.h)}));
            if (src.w > 0) SDL_RenderCopyF(sdl_, e->tex.texture, &src, &r);
        }
        // A line not shown in full is where typing stands; those after it are still hidden. An
        // empty line passes this test and lets the loop go on.
        if (n < line.index.size()) break;
    }
}

// True when the item hides whatever lies beneath it across the canvas. For a full-canvas sprite
// this loads the texture, since opaque is known only after decoding.
bool Renderer::IsOpaqueCover(const DrawItem& item) {
    if (item.kind == DrawItem::Kind::Text || item.color.a < 1) return false;
    if (item.clipped && (item.clip.x > 0 || item.clip.y > 0 || item.clip.x + item.clip.w < kCanvasWidth ||
                         item.clip.y + item.clip.h < kCanvasHeight))
        return false;
    const Rect& d = item.dst;
    if (d.x > 0 || d.y > 0 || d.x + d.w < kCanvasWidth || d.y + d.h < kCanvasHeight) return false;
    if (item.kind == DrawItem::Kind::Fill) return true;
    Texture* t = SpriteTexture(*item.sprite);
    return t && t->opaque;
}

void Renderer::Draw(const std::vector<DrawItem>& items, const Letterbox& box, int outputWidth, int outputHeight) {
    // Raised first, since whatever is used from here on is stamped with the new number.
    ++frame_;
    stats_ = {};
    // Before the search for a cover, which would otherwise decode full-canvas images one at a time
    // on this thread.
    DecodeAhead(items, 0);
    // Whatever lies under the last opaque full-canvas image is hidden: start there.
    size_t first = 0;
    for (size_t i = items.size(); i-- > 0;)
        if (IsOpaqueCover(items[i])) {
            first = i;
            break;
        }
    // Asked again because first is 0 both when item 0 covers the canvas and when nothing does.
    bool covered = !items.empty() && IsOpaqueCover(items[first]);
    SDL_RenderSetClipRect(sdl_, nullptr);
    // Clearing can be skipped when the cover reaches the whole output; with bars it cannot, as
    // they need their black.
    if (!covered || !box.Fills(outputWidth, outputHeight)) {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
    }
    bool clipOn = false;
    for (size_t i = first; i < items.size(); ++i) {
        const DrawItem& it = items[i];
        // Parked panels (a wipe waiting at ±4000) are not drawn; once decoded in a quiet
        // frame they stay cached for the moment they slide in.
        if (!Overlaps(it.dst, kCanvas)) {
            if (it.kind == DrawItem::Kind::Sprite && it.sprite) {
                if (auto cached = sprites_.find(it.sprite->file); cached != sprites_.end()) cached->second.lastUsed = frame_;
                if (auto kept = kept_.find(it.sprite->file); kept != kept_.end()) kept->second.lastSeen = frame_;
            }
            continue;
        }
        Rect clip = box.ToOutput(it.clipped ? Intersect(it.clip, {0, 0, kCanvasWidth, kCanvasHeight})
                                            : Rect{0, 0, kCanvasWidth, kCanvasHeight});
        if (it.clipped && (clip.w <= 0 || clip.h <= 0)) continue;
        // With bars, unclipped items are clipped to the canvas as well, so that nothing spills
        // onto the bars.
        bool needClip = it.clipped || !box.Fills(outputWidth, outputHeight);
        if (needClip) {
            // Both edges are rounded and the size taken between them, so neighbouring rectangles
            // meet without a gap: x 10.4 and width 10.4 give 10 to 21, 11 wide.
            SDL_Rect r{static_cast<int>(std::lround(clip.x)), static_cast<int>(std::lround(clip.y)),
                       static_cast<int>(std::lround(clip.x + clip.w)) - static_cast<int>(std::lround(clip.x)),
                       static_cast<int>(std::lround(clip.y + clip.h)) - static_cast<int>(std::lround(clip.y))};
            if (r.w <= 0 || r.h <= 0) continue;
            SDL_RenderSetClipRect(sdl_, &r);
            clipOn = true;
        } else if (clipOn) {
            SDL_RenderSetClipRect(sdl_, nullptr);
            clipOn = false;
        }
        bool opaque = i == first && covered;
        switch (it.kind) {
            case DrawItem::Kind::Fill: {
                SDL_SetRenderDrawBlendMode(sdl_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(sdl_, Byte(it.color.r), Byte(it.color.g), Byte(it.color.b), Byte(it.color.a));
                SDL_FRect r = ToSdl(box.ToOutput(it.dst));
                SDL_RenderFillRectF(sdl_, &r);
                break;
            }
            case DrawItem::Kind::Sprite: {
                Texture* t = SpriteTexture(*it.sprite);
                if (!t) continue;
                if (t->solid) {
                    SDL_SetRenderDrawBlendMode(sdl_, opaque || it.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(sdl_, Byte(it.color.r * t->rgb[0] / 255.0f), Byte(it.color.g * t->rgb[1] / 255.0f),
                                           Byte(it.color.b * t->rgb[2] / 255.0f), Byte(it.color.a));
                    SDL_FRect r = ToSdl(box.ToOutput(it.dst));
                    SDL_RenderFillRectF(sdl_, &r);
                    break;
                }
                Rect out = box.ToOutput(it.dst);
                // Whole pixels, so the resampled copy is drawn one to one.
                SDL_Rect r{static_cast<int>(std::lround(out.x)), static_cast<int>(std::lround(out.y)), 0, 0};
                r.w = static_cast<int>(std::lround(out.x + out.w)) - r.x;
                r.h = static_cast<int>(std::lround(out.y + out.h)) - r.y;
                t = ScaledTexture(*it.sprite, *t, r.w, r.h);
                // Blend mode, tint and alpha stay with the texture, which other items may share,
                // so they are set anew for each draw.
                SDL_SetTextureBlendMode(t->texture, opaque || (t->opaque && it.color.a >= 1) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetTextureColorMod(t->texture, Byte(it.color.r), Byte(it.color.g), Byte(it.color.b));
                SDL_SetTextureAlphaMod(t->texture, Byte(it.color.a));
                if (t->width == r.w && t->height == r.h) {
                    SDL_Rect part{r.x + t->ink.x, r.y + t->ink.y, t->ink.w, t->ink.h};
                    SDL_RenderCopy(sdl_, t->texture, nullptr, &part);
                } else {
                    // Scaled while drawing: the inked part lands where it lies in the whole image.
                    float sx = static_cast<float>(r.w) / static_cast<float>(t->width);
                    float sy = static_cast<float>(r.h) / static_cast<float>(t->height);
                    // An image 200 wide drawn 100 wide has sx 0.5, so ink at x 40 lands 20 from
                    // the left edge.
                    SDL_FRect part{static_cast<float>(r.x) + static_cast<float>(t->ink.x) * sx,
                                   static_cast<float>(r.y) + static_cast<float>(t->ink.y) * sy,
                                   static_cast<float>(t->ink.w) * sx, static_cast<float>(t->ink.h) * sy};
                    SDL_RenderCopyF(sdl_, t->texture, nullptr, &part);
                }
                break;
            }
            case DrawItem::Kind::Text:
                DrawText(it, box);
                break;
        }
        ++stats_.itemsDrawn;
    }
    if (clipOn) SDL_RenderSetClipRect(sdl_, nullptr);
    FreeDecoded();  // decoded for an item that turned out clipped away
}

}  // namespace engine
