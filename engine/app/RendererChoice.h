#pragma once
// Which SDL renderer draws the window. Without a GPU the accelerated renderer is GL on a
// software rasteriser: far more memory, threads and start-up time than SDL's own
// software renderer, for frames no faster. `Auto` keeps the accelerated renderer on
// real GPUs and phones and takes the software one otherwise.
#include <optional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

enum class RendererChoice { Auto, Software, Accelerated };

// "auto", "software" or "accelerated"; none for anything else.
std::optional<RendererChoice> ParseRendererChoice(const std::string& text);

// True for the names GL drivers give their software rasterisers (llvmpipe, softpipe, swrast, …).
bool IsSoftwareRasteriser(const std::string& glRenderer);

// Makes the window's renderer as chosen and logs which one it is; null (logged) when
// none can be made.
SDL_Renderer* CreateChosenRenderer(SDL_Window* window, RendererChoice choice, bool vsync);

}  // namespace engine
