/*
 * Creates a window's SDL renderer, falling back where the first pick fails or turns out to draw in
 * software. Auto looks for a GPU node first, and only then makes an accelerated renderer and asks
 * GL what drives it. A wish for software is tried alone, while a failed accelerated renderer ends
 * in the software one.
 */
#include "engine/app/RendererChoice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/base/Log.h"

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

std::string Lower(std::string s) {
    // Taken as unsigned char because tolower is undefined for negative values, which a plain char
    // may hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Linux without a render node has no GPU to accelerate with: choosing the software
// renderer without trying GL first keeps the GL driver out of the process entirely.
bool NoRenderNode() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    std::filesystem::directory_iterator it("/dev/dri", error);
    // A missing or unreadable folder counts as having no render node.
    if (error) return true;
    for (const auto& entry : it)
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return false;
    return true;
#else
    return false;
#endif
}

// The GL renderer string of an OpenGL-based SDL renderer; empty for other kinds.
std::string GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "";
    // A prefix test, so "opengl" and "opengles2" both pass; other kinds leave here, since
    // glGetString needs a GL context.
    if (std::string(info.name).rfind("opengl", 0) != 0) return "";
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

SDL_Renderer* Software(SDL_Window* window) {
    // Straight into the window's surface, not through a GL texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

std::optional<RendererChoice> ParseRendererChoice(const std::string& text) {
    if (text == "auto") return RendererChoice::Auto;
    if (text == "software") return RendererChoice::Software;
    if (text == "accelerated") return RendererChoice::Accelerated;
    return std::nullopt;
}

// Finds the name anywhere and in any case, so "llvmpipe (LLVM, 256 bits)" matches. An empty string
// matches nothing, which keeps renderers that are not GL.
bool IsSoftwareRasteriser(const std::string& glRenderer) {
    std::string name = Lower(glRenderer);
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "gdi generic"})
        if (name.find(soft) != std::string::npos) return true;
    return false;
}

SDL_Renderer* CreateChosenRenderer(SDL_Window* window, RendererChoice choice, bool vsync) {
    Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    // A driver named through SDL's own hint (or its environment variable) is an explicit choice.
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool namedSoftware = named && std::string(named) == "software";
    // A named driver turns Auto into Accelerated and so skips both the node check and the GL name
    // test. An empty hint does not count, and "software" wins below even over Accelerated.
    if (choice == RendererChoice::Auto && named && *named && !namedSoftware) choice = RendererChoice::Accelerated;
    if (choice == RendererChoice::Software || namedSoftware) {
        SDL_Renderer* renderer = Software(window);
        if (renderer) Log("renderer: software (chosen)");
        else Log(std::string("renderer could not be created: ") + SDL_GetError());
        return renderer;
    }
    if (choice == RendererChoice::Auto && NoRenderNode()) {
        // If this fails, the accelerated attempt below still gets its turn.
        if (SDL_Renderer* renderer = Software(window)) {
            Log("renderer: software (no GPU found)");
            return renderer;
        }
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    // Only Auto judges the driver; an explicit Accelerated keeps even a software rasteriser.
    if (renderer && choice == RendererChoice::Auto) {
        std::string gl = GlRendererOf(renderer);
        if (IsSoftwareRasteriser(gl)) {
            // A window holds one renderer at a time, so this one goes before the software one is
            // made. The name in gl is a copy and outlives it for the log.
            SDL_DestroyRenderer(renderer);
            if (SDL_Renderer* software = Software(window)) {
                Log("renderer: software (the GPU driver is a software rasteriser: " + gl + ")");
                return software;
            }
            // The software renderer failed, so the accelerated one just destroyed is made again.
            renderer = SDL_CreateRenderer(window, -1, flags);
        }
    }
    if (!renderer) {
        renderer = Software(window);
        if (renderer) Log("renderer: software (no accelerated renderer: " + std::string(SDL_GetError()) + ")");
        else Log(std::string("renderer could not be created: ") + SDL_GetError());
        return renderer;
    }
    // Zeroed first, so a failed query leaves the name null and logs "?".
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    Log(std::string("renderer: accelerated (") + (info.name ? info.name : "?") + ")");
    return renderer;
}

}  // namespace engine
