#pragma once
// Pictures of a scene without any display: the scene drawn by the software renderer
// into a 1920 × 1080 image and written as PNG.
#include <string>

struct SDL_Surface;

namespace engine {

class Scene;
class Renderer;

// False (and a log line) when the picture could not be made or written.
bool SaveScreenshot(engine::Scene& scene, const std::string& pngPath);

// The offscreen canvas behind SaveScreenshot, for tests and benchmarks that look at
// pixels without a file. Created on first use; lives until ReleaseOffscreen or exit.
SDL_Surface* RenderOffscreen(engine::Scene& scene);
Renderer* OffscreenRenderer();
void ReleaseOffscreen();

}  // namespace engine
