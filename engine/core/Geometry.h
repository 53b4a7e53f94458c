#pragma once
// Where objects are on the canvas. Local positions are relative to the parent's
// centre with y up; the root's centre is the canvas centre. Canvas pixels have
// their origin at the top-left corner with y down.
#include "engine/core/SceneObject.h"

namespace engine {

constexpr float kCanvasWidth = 1920;
constexpr float kCanvasHeight = 1080;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;  // top-left corner in canvas pixels
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// The object's centre in canvas pixels.
Vec2 CanvasCentre(const SceneObject& object);
Rect CanvasRect(const SceneObject& object);
// The product of the group alphas from the object up to the root.
float GroupAlpha(const SceneObject& object);
// False when any group above (or on) the object is not interactable.
bool GroupsInteractable(const SceneObject& object);

}  // namespace engine
