/*
 * Fits the fixed canvas whole into an output and maps output points back onto it; an output
 * without area gets the default mapping, scale 1 with no offset.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {

Letterbox FitCanvas(int outputWidth, int outputHeight) {
    if (outputWidth <= 0 || outputHeight <= 0) return {};
    float w = static_cast<float>(outputWidth), h = static_cast<float>(outputHeight);
    float scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
    // The spare room is halved and rounded to whole pixels: 1920 by 1200 gives scale 1, x 0 and y
    // 60.
    return {scale, std::round((w - kCanvasWidth * scale) / 2), std::round((h - kCanvasHeight * scale) / 2)};
}

Vec2 Letterbox::ToCanvas(Vec2 p) const {
    if (scale <= 0) return {};
    // Half a pixel inside the far edges, so the edge pixel still hits what lies there.
    float cx = std::clamp((p.x - x) / scale, 0.0f, kCanvasWidth - 0.5f);
    float cy = std::clamp((p.y - y) / scale, 0.0f, kCanvasHeight - 0.5f);
    return {cx, cy};
}

bool Letterbox::Fills(int outputWidth, int outputHeight) const {
    return x <= 0 && y <= 0 && kCanvasWidth * scale >= static_cast<float>(outputWidth) - 0.5f &&
           kCanvasHeight * scale >= static_cast<float>(outputHeight) - 0.5f;
}

}  // namespace engine
