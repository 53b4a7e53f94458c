/*
 * Draws a scene at canvas size into a surface in memory and can write the result as a PNG. The
 * surface and its renderers are opened on first use and shared by the later calls, so image and
 * text caches carry over between renders. ReleaseOffscreen drops them, and the next render opens
 * them again.
 */
#include "engine/render/Screenshot.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/base/Log.h"
#include "engine/render/PngFile.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// One software renderer on a plain surface, kept for the whole process: no window,
// no video driver, no X server.
struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<Renderer> renderer;

    bool Open() {
        if (renderer) return true;
        surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight), 32,
                                                 SDL_PIXELFORMAT_RGB888);
        if (surface) sdl = SDL_CreateSoftwareRenderer(surface);
        if (!sdl) {
            Log(std::string("offscreen renderer unavailable: ") + SDL_GetError());
            // Frees a surface whose renderer could not be made, so the next call starts afresh.
            Close();
            return false;
        }
        renderer = std::make_unique<Renderer>(sdl);
        return true;
    }
    // Tears down in reverse order of creation, since the Renderer uses sdl and sdl draws into the
    // surface. Nulling the pointers makes a second Close harmless, as when the destructor follows
    // ReleaseOffscreen.
    void Close() {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        sdl = nullptr;
        surface = nullptr;
    }
    ~Offscreen() { Close(); }
};

Offscreen& Shared() {
    static Offscreen offscreen;
    return offscreen;
}

}  // namespace

// The surface stays owned by the shared state: callers must not free it, and the next render
// overwrites its pixels.
SDL_Surface* RenderOffscreen(Scene& scene) {
    Offscreen& o = Shared();
    if (!o.Open()) return nullptr;
    int w = static_cast<int>(kCanvasWidth), h = static_cast<int>(kCanvasHeight);
    o.renderer->Draw(scene, FitCanvas(w, h), w, h);
    o.renderer->Sweep(600);
    // SDL may queue draw commands, so they are flushed before anyone reads the pixels directly.
    SDL_RenderFlush(o.sdl);
    return o.surface;
}

Renderer* OffscreenRenderer() { return Shared().Open() ? Shared().renderer.get() : nullptr; }

void ReleaseOffscreen() { Shared().Close(); }

bool SaveScreenshot(Scene& scene, const std::string& pngPath) {
    SDL_Surface* surface = RenderOffscreen(scene);
    if (!surface) return false;
    // Written beside the target and renamed, so a reader never sees half a file.
    std::string temporary = pngPath + ".part";
    std::string error;
    bool written = WritePng(temporary, surface->pixels, surface->w, surface->h, surface->pitch, surface->format->format, error);
    if (written && std::rename(temporary.c_str(), pngPath.c_str()) != 0) {
        written = false;
        error = std::strerror(errno);
    }
    if (!written) {
        Log("screenshot not written: " + pngPath + " (" + error + ")");
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
