#pragma once
// Where the 1920 × 1080 canvas lands in a window of any size: scaled to fit whole,
// centred, with black bars on the long sides.
#include "engine/core/Geometry.h"
#include "engine/base/Vec.h"

namespace engine {

struct Letterbox {
    float scale = 1;
    float x = 0;  // output pixel of the canvas's left edge
    float y = 0;  // output pixel of the canvas's top edge

    // Canvas pixels to output pixels.
    Rect ToOutput(const Rect& canvas) const { return {x + canvas.x * scale, y + canvas.y * scale, canvas.w * scale, canvas.h * scale}; }
    // Output pixels to canvas pixels, clamped to the canvas (a tap on a bar lands on its edge).
    Vec2 ToCanvas(Vec2 output) const;
    // True when the canvas covers the whole output.
    bool Fills(int outputWidth, int outputHeight) const;
};

Letterbox FitCanvas(int outputWidth, int outputHeight);

}  // namespace engine
